#include "dsp/spectral/PartitionEngine.h"

namespace ostrel
{

namespace
{

constexpr int earCount = PartitionLayout::earCount;

/** In the next hop, partition 1 acts on the hop that is still arriving. Only the later ones can be summed early. */
constexpr int firstEarlySummedPartition = 2;

} // namespace

PartitionEngine::PartitionEngine(const PartitionLayout& partitionLayout)
    : layout(partitionLayout), fft(layout.transformSize),
      filters(layout.partitionCount, layout.inputCount * earCount, layout.getBinCount()),
      tail(1, earCount, layout.getBinCount()), nextTail(tail), sum(tail), earSpectrum(layout.getBinCount()),
      earSamples(layout.transformSize)
{}

void PartitionEngine::setFilter(int partition, int input, int ear, const std::complex<float>* spectrum) noexcept
{
    filters.write(partition, input * earCount + ear, spectrum);
}

void PartitionEngine::render(const InputHistory& history, float* const* ears, int numSamples) noexcept
{
    std::ranges::copy(tail[0], sum[0].begin());
    multiplyAccumulate(sum[0], history.getSpectra(0), filters[0]);

    for (int ear = 0; ear < earCount; ++ear)
    {
        sum.read(0, ear, earSpectrum.data());
        fft.inverse(earSpectrum.data(), earSamples.data());
        std::copy_n(earSamples.begin() + layout.hopStart + history.getPosition() - numSamples, numSamples, ears[ear]);
    }
}

void PartitionEngine::workAhead(const InputHistory& history) noexcept
{
    const auto addToNextTail = [&](int partition)
    { multiplyAccumulate(nextTail[0], history.getSpectra(partition - 1), filters[partition]); };

    const auto due = getPartitionsDue(history);

    for (int partition = std::max(partitionsDone, firstEarlySummedPartition); partition < due; ++partition)
        addToNextTail(partition);

    partitionsDone = due;

    if (!history.isHopComplete())
        return;

    if (layout.partitionCount > 1)
        addToNextTail(1);

    std::swap(tail, nextTail);
    nextTail.clear();
    partitionsDone = 0;
}

void PartitionEngine::reset() noexcept
{
    tail.clear();
    nextTail.clear();
    partitionsDone = 0;
}

int PartitionEngine::getPartitionsDue(const InputHistory& history) const noexcept
{
    return layout.partitionCount * history.getPosition() / layout.hopSize;
}

} // namespace ostrel
