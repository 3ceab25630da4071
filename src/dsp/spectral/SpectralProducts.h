#pragma once

#include "dsp/spectral/SpectrumArray.h"

#include <array>

namespace ostrel
{

/** The products of consecutive filter partitions with the input spectra that they act on in consecutive hops. */
template <int hopCount, int partitionCount>
struct SpectralProducts
{
    /** For each hop, earliest first: the sums at the two ears. */
    std::array<SpectrumArray::Slot, hopCount> sums;

    /** Newest first, one or two channels each. Partition p acts on element `hopCount - 1 - h + p` in hop h. */
    std::array<SpectrumArray::ConstSlot, hopCount + partitionCount - 1> inputs;

    /** For each partition: channel 2 * input + ear leads from that input to that ear. */
    std::array<SpectrumArray::ConstSlot, partitionCount> filters;

    /** Adds the products to the sums. This is where a room spends its time. Exists for the sizes 1 × 1, 1 × 4, 4 × 4.
     */
    void accumulate() const noexcept;
};

} // namespace ostrel
