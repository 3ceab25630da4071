/*
 * Converts between interleaved complex spectra and the grouped layout in which real and imaginary
 * parts lie apart. write and read locate a channel's first group in a slot, then step over the
 * other channels' groups from there.
 */
#include "dsp/spectral/SpectrumArray.h"

#include "platform/Vectorise.h"

#include <algorithm>

namespace ostrel
{

namespace
{

AMBIREX_VECTORISED void split(const float* __restrict pairs, BinGroup* __restrict group, int stride, int binCount)
{
    for (; binCount >= BinGroup::size; binCount -= BinGroup::size, pairs += 2 * BinGroup::size, group += stride)
    {
        for (int i = 0; i < BinGroup::size; ++i)
        {
            group->real[i] = pairs[2 * i];
            group->imag[i] = pairs[2 * i + 1];
        }
    }

    // The remainder fills part of a last group: 65 bins make four full groups and one bin in a
    // fifth. The other 15 places are left untouched, so they keep their initial zeros.
    for (int i = 0; i < binCount; ++i)
    {
        group->real[i] = pairs[2 * i];
        group->imag[i] = pairs[2 * i + 1];
    }
}

AMBIREX_VECTORISED void join(const BinGroup* __restrict group, float* __restrict pairs, int stride, int binCount)
{
    for (; binCount >= BinGroup::size; binCount -= BinGroup::size, pairs += 2 * BinGroup::size, group += stride)
    {
        for (int i = 0; i < BinGroup::size; ++i)
        {
            pairs[2 * i] = group->real[i];
            pairs[2 * i + 1] = group->imag[i];
        }
    }

    for (int i = 0; i < binCount; ++i)
    {
        pairs[2 * i] = group->real[i];
        pairs[2 * i + 1] = group->imag[i];
    }
}

} // namespace

// slotSize must be initialised before groups, which is sized from it. Two channels of 65 bins take
// 2 * 5 = 10 groups.
SpectrumArray::SpectrumArray(int slotCount, int channelsPerSlot, int binsPerSpectrum)
    : channelCount(channelsPerSlot), binCount(binsPerSpectrum),
      slotSize(channelCount * ((binCount + BinGroup::size - 1) / BinGroup::size)), groups(slotCount * slotSize)
{}

void SpectrumArray::write(int slot, int channel, const std::complex<float>* spectrum) noexcept
{
    // The standard lets an array of std::complex<float> be accessed as pairs of floats, real part
    // first.
    split(reinterpret_cast<const float*>(spectrum), &(*this)[slot][channel], channelCount, binCount);
}

void SpectrumArray::read(int slot, int channel, std::complex<float>* spectrum) const noexcept
{
    join(&(*this)[slot][channel], reinterpret_cast<float*>(spectrum), channelCount, binCount);
}

void SpectrumArray::clear() noexcept
{
    std::ranges::fill(groups, BinGroup{});
}

} // namespace ostrel
