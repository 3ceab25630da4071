#include "dsp/spectral/SpectrumArray.h"

#include "platform/Vectorise.h"

#include <algorithm>

namespace ostrel
{

namespace
{

constexpr int earCount = 2;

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

inline void addProduct(BinGroup& sum, const BinGroup& a, const BinGroup& b, int i)
{
    sum.real[i] = sum.real[i] + a.real[i] * b.real[i] - a.imag[i] * b.imag[i];
    sum.imag[i] = sum.imag[i] + a.real[i] * b.imag[i] + a.imag[i] * b.real[i];
}

AMBIREX_VECTORISED void accumulateOneInput(BinGroup* __restrict ears, const BinGroup* __restrict input,
                                           const BinGroup* __restrict filters, std::size_t groupCount)
{
    for (; groupCount > 0; --groupCount, ears += 2, input += 1, filters += 2)
    {
        for (int i = 0; i < BinGroup::size; ++i)
        {
            addProduct(ears[0], input[0], filters[0], i);
            addProduct(ears[1], input[0], filters[1], i);
        }
    }
}

AMBIREX_VECTORISED void accumulateTwoInputs(BinGroup* __restrict ears, const BinGroup* __restrict inputs,
                                            const BinGroup* __restrict filters, std::size_t groupCount)
{
    for (; groupCount > 0; --groupCount, ears += 2, inputs += 2, filters += 4)
    {
        for (int i = 0; i < BinGroup::size; ++i)
        {
            addProduct(ears[0], inputs[0], filters[0], i);
            addProduct(ears[1], inputs[0], filters[1], i);
            addProduct(ears[0], inputs[1], filters[2], i);
            addProduct(ears[1], inputs[1], filters[3], i);
        }
    }
}

} // namespace

SpectrumArray::SpectrumArray(int slotCount, int channelsPerSlot, int binsPerSpectrum)
    : channelCount(channelsPerSlot), binCount(binsPerSpectrum),
      slotSize(channelCount * ((binCount + BinGroup::size - 1) / BinGroup::size)), groups(slotCount * slotSize)
{}

void SpectrumArray::write(int slot, int channel, const std::complex<float>* spectrum) noexcept
{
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

void multiplyAccumulate(SpectrumArray::Slot ears, SpectrumArray::ConstSlot inputs,
                        SpectrumArray::ConstSlot filters) noexcept
{
    const auto groupCount = ears.size() / earCount;

    if (inputs.size() == groupCount)
        accumulateOneInput(ears.data(), inputs.data(), filters.data(), groupCount);
    else
        accumulateTwoInputs(ears.data(), inputs.data(), filters.data(), groupCount);
}

} // namespace ostrel
