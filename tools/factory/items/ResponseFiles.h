#pragma once

#include "tools/factory/maths/Signal.h"

#include <juce_core/juce_core.h>

namespace ostrel::tools
{

/** The minimum-phase response of a headphone stage that follows the curve and passes pink noise at a level. */
Signal makeResponse(const Curve& curve, double pinkLevelDb, int sampleRate);

/** One channel of 32-bit floats. */
juce::MemoryBlock makeWavFile(const Signal& response, int sampleRate);

struct BundleEntry
{
    int id;
    Signal at44100, at48000;
};

/** The image of "compensations.bin". */
juce::MemoryBlock makeBundleFile(const std::vector<BundleEntry>& entries);

} // namespace ostrel::tools
