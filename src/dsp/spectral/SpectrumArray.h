#pragma once

#include "platform/LargePageAllocator.h"

#include <complex>
#include <span>
#include <vector>

namespace ostrel
{

/** Neighbouring bins of one spectrum, with their real and imaginary parts apart so that products vectorise. */
struct alignas(64) BinGroup
{
    static constexpr int size = 16;

    float real[size];
    float imag[size];
};

/** Slots that each hold one spectrum for every channel, all zero at first.

    Within a slot the channels take turns, group by group. A convolution is bound by the speed of memory, and this way
   it reads a slot once, from front to back.
*/
class SpectrumArray
{
public:
    using Slot = std::span<BinGroup>;
    using ConstSlot = std::span<const BinGroup>;

    /** Allocates; nothing else does. */
    SpectrumArray(int slotCount, int channelsPerSlot, int binsPerSpectrum);

    Slot operator[](int slot) noexcept { return {groups.data() + slot * slotSize, slotSize}; }
    ConstSlot operator[](int slot) const noexcept { return {groups.data() + slot * slotSize, slotSize}; }

    void write(int slot, int channel, const std::complex<float>* spectrum) noexcept;
    void read(int slot, int channel, std::complex<float>* spectrum) const noexcept;

    void clear() noexcept;

private:
    int channelCount;
    int binCount;
    std::size_t slotSize;
    std::vector<BinGroup, platform::LargePageAllocator<BinGroup>> groups;
};

} // namespace ostrel
