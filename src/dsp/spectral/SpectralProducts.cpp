/*
 * Multiplies input spectra by filter partitions and adds the results to the sums at both ears, bin
 * by bin. accumulate derives the input count from the slot sizes and hands over to a loop whose
 * counts are all fixed at compile time.
 */
#include "dsp/spectral/SpectralProducts.h"

#include "platform/Vectorise.h"

namespace ostrel
{

namespace
{

constexpr int earCount = 2;

/** One bin of a sum. Vectorised, its two parts stay in registers while all the partitions are added. */
struct Sum
{
    float real, imag;

    void addProduct(const BinGroup& a, const BinGroup& b, int bin) noexcept
    {
        real = real + a.real[bin] * b.real[bin] - a.imag[bin] * b.imag[bin];
        imag = imag + a.real[bin] * b.imag[bin] + a.imag[bin] * b.real[bin];
    }
};

template <int inputCount, int hopCount, int partitionCount>
AMBIREX_VECTORISED void accumulateProducts(const SpectralProducts<hopCount, partitionCount>& products)
{
    const auto groupCount = products.sums[0].size() / earCount;

    for (std::size_t group = 0; group < groupCount; ++group)
    {
        // Hops are nested inside the group, so the filter values just fetched serve every hop
        // before the next group is read.
        for (int hop = 0; hop < hopCount; ++hop)
        {
            auto* const ears = &products.sums[hop][group * earCount];

            AMBIREX_INDEPENDENT_PASSES
            for (int bin = 0; bin < BinGroup::size; ++bin)
            {
                Sum left{ears[0].real[bin], ears[0].imag[bin]}, right{ears[1].real[bin], ears[1].imag[bin]};

                for (int partition = 0; partition < partitionCount; ++partition)
                {
                    // With four hops, partition 0 uses element 3 in the earliest hop and element
                    // 0, the newest, in the last.
                    const auto* const inputs = &products.inputs[hopCount - 1 - hop + partition][group * inputCount];
                    const auto* const filters = &products.filters[partition][group * inputCount * earCount];

                    for (int input = 0; input < inputCount; ++input)
                    {
                        left.addProduct(inputs[input], filters[input * earCount], bin);
                        right.addProduct(inputs[input], filters[input * earCount + 1], bin);
                    }
                }

                ears[0].real[bin] = left.real;
                ears[0].imag[bin] = left.imag;
                ears[1].real[bin] = right.real;
                ears[1].imag[bin] = right.imag;
            }
        }
    }
}

} // namespace

template <int hopCount, int partitionCount>
void SpectralProducts<hopCount, partitionCount>::accumulate() const noexcept
{
    // Sums hold two channels per group of bins, so equal slot sizes mean two inputs; otherwise one
    // is assumed.
    if (inputs[0].size() == sums[0].size())
        accumulateProducts<2>(*this);
    else
        accumulateProducts<1>(*this);
}

// The definition lives in this source file, so a size that is not instantiated here fails to link
// elsewhere.
template struct SpectralProducts<1, 1>;
template struct SpectralProducts<1, 4>;
template struct SpectralProducts<4, 4>;

} // namespace ostrel
