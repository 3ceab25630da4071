/*
 * Convolves an input history with the filter partitions and returns to the time domain for two
 * ears. workAhead adds the products of partitions 1 and up to a ring of sums for coming hops;
 * render adds partition 0 to a copy of the current sum and inverts it. The hop counter picks the
 * ring slot and must advance in step with the history, so workAhead has to see each hop complete
 * before the history starts the next.
 */
#include "dsp/spectral/PartitionEngine.h"

#include "dsp/spectral/SpectralProducts.h"

namespace ostrel
{

namespace
{

constexpr int earCount = PartitionLayout::earCount;

} // namespace

// Batches are rounded up: 10 partitions need 3 batches and 13 filter slots. The 3 spare slots stay
// zero, so input ages that wrap around the history's ring add nothing there.
PartitionEngine::PartitionEngine(const PartitionLayout& partitionLayout)
    : layout(partitionLayout), batchCount(std::max(1, (layout.partitionCount - 1 + batchSize - 1) / batchSize)),
      fft(layout.transformSize),
      filters(1 + batchCount * batchSize, layout.inputCount * earCount, layout.getBinCount()),
      sums(1 + hopsPerCycle, earCount, layout.getBinCount()), earSpectra(1, earCount, layout.getBinCount()),
      earSpectrum(layout.getBinCount()), earSamples(layout.transformSize)
{}

void PartitionEngine::setFilter(int partition, int input, int ear, const std::complex<float>* spectrum) noexcept
{
    filters.write(partition, input * earCount + ear, spectrum);
}

void PartitionEngine::render(const InputHistory& history, float* const* ears, int numSamples) noexcept
{
    // Works on a copy, because several renders in one hop would otherwise add partition 0
    // repeatedly.
    std::ranges::copy(getSum(0), earSpectra[0].begin());
    SpectralProducts<1, 1>{{earSpectra[0]}, {history.getSpectra(0)}, {filters[0]}}.accumulate();

    for (int ear = 0; ear < earCount; ++ear)
    {
        earSpectra.read(0, ear, earSpectrum.data());
        fft.inverse(earSpectrum.data(), earSamples.data());
        std::copy_n(earSamples.begin() + layout.hopStart + history.getPosition() - numSamples, numSamples, ears[ear]);
    }
}

void PartitionEngine::workAhead(const InputHistory& history) noexcept
{
    for (const auto due = getBatchesDue(history); batchesDone < due; ++batchesDone)
        applyBatch<hopsPerCycle>(batchesDone, history);

    if (!history.isHopComplete())
        return;

    applyBatch<1>(0, history);
    // The finished slot is emptied before the hop advances, as it then becomes the sum for four
    // hops ahead.
    std::ranges::fill(getSum(0), BinGroup{});

    if (++hop % hopsPerCycle == 0)
        batchesDone = 1;
}

void PartitionEngine::reset() noexcept
{
    sums.clear();
    hop = 0;
    batchesDone = 1;
}

int PartitionEngine::getPartitionsDue(const InputHistory& history) const noexcept
{
    return std::min(1 + getBatchesDue(history) * batchSize, layout.partitionCount);
}

int PartitionEngine::getBatchesDue(const InputHistory& history) const noexcept
{
    const auto positionInCycle = static_cast<int>(hop % hopsPerCycle) * layout.hopSize + history.getPosition();
    // With 9 batches and hops of 128, position 256 in the cycle gives 1 + 8 * 256 / 512 = 5. The
    // end of the fourth hop gives all 9, so none is left over when the cycle restarts.
    return 1 + (batchCount - 1) * positionInCycle / (hopsPerCycle * layout.hopSize);
}

SpectrumArray::Slot PartitionEngine::getSum(int hopsAhead) noexcept
{
    return sums[static_cast<int>((hop + hopsAhead) % (1 + hopsPerCycle))];
}

template <int hopCount>
void PartitionEngine::applyBatch(int batch, const InputHistory& history) noexcept
{
    static_assert(batchSize >= hopsPerCycle, "Later batches must not reach for the hop that is still arriving");

    const auto firstPartition = 1 + batch * batchSize;
    SpectralProducts<hopCount, batchSize> products;

    for (int i = 0; i < hopCount; ++i)
        products.sums[i] = getSum(1 + i);

    // For batch 1 over four hops, the ages run from 1 to 7. Partition 5 meets age 4 in the next
    // hop and age 1 in the fourth.
    for (int i = 0; i < std::ssize(products.inputs); ++i)
        products.inputs[i] = history.getSpectra(firstPartition - hopCount + i);

    for (int i = 0; i < batchSize; ++i)
        products.filters[i] = filters[firstPartition + i];

    products.accumulate();
}

} // namespace ostrel
