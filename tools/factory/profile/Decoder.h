#pragma once

#include "tools/factory/maths/Signal.h"

#include <juce_core/juce_core.h>

namespace ostrel::tools
{

/** The filters that take a sound field in spherical harmonics to the two ears. */
struct Decoder
{
    static constexpr size_t numTaps = 128;

    /** The KEMAR's decoder for one of the `contentRates`, designed at the first call. Any thread.

        The method is magnitude least squares (Schörkhuber, Zaunschirm and Höldrich, DAGA 2018) with two additions. The
        renderer reaches order 3 by leaving channels out, so orders 3 and 5 are fitted together. And the loudspeakers'
        directions keep their measured phase at all frequencies, so the direct sound keeps its time difference.
    */
    static const Decoder& getDefault(int sampleRate);

    /** The same for a head that is `scale` times as large. */
    static Decoder design(int sampleRate, double scale);

    /** What the ears hear of a sound field; channels that it lacks are silent. */
    Pair<Signal> decode(const std::vector<Signal>& field) const;

    /** The file of a binaural profile. */
    juce::MemoryBlock toBlock() const;

    int sampleRate = 0;
    Pair<std::vector<Signal>> filters; ///< by ear, then by channel
};

} // namespace ostrel::tools
