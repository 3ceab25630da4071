#pragma once

#include "dsp/spectral/InputHistory.h"

namespace ostrel
{

/** The filter side of a partitioned convolution: takes an InputHistory of the same layout to the two ears.

    Only partition 0 needs the hop that is arriving. All the others act on hops that are past, so their products are
    summed ahead of time, a share with each call, and no block carries the whole tail. They are handled in batches of
    four. The first batch is applied at the end of every hop. Each later one has its turn once in a cycle of four hops
   and is then applied for the next four at once: a long filter does not fit the processor's cache, and this way it is
    fetched a quarter as often.

    After each InputHistory::append, call `render` if output is wanted, then `workAhead`. Only the constructor
   allocates.
*/
class PartitionEngine
{
public:
    /** All filters are zero at first. */
    explicit PartitionEngine(const PartitionLayout& partitionLayout);

    void setFilter(int partition, int input, int ear, const std::complex<float>* spectrum) noexcept;

    /** Writes the ears' response to the last `numSamples` samples of the current hop, which must be transformed. */
    void render(const InputHistory& history, float* const* ears, int numSamples) noexcept;

    /** Does the share of the coming hops' work that is due by now. A hop that is complete must be transformed. */
    void workAhead(const InputHistory& history) noexcept;

    /** Forgets the sums; the filters stay. For a history that is between two hops, or is reset as well. */
    void reset() noexcept;

    /** How many partitions, counted from 0, `workAhead` needs the filters of by now in the first cycle. */
    int getPartitionsDue(const InputHistory& history) const noexcept;

    /** Whether the first cycle since `reset` is over. From then on, `render` is as if the engine had always run. */
    bool hasCaughtUp() const noexcept { return hop >= hopsPerCycle; }

private:
    static constexpr int hopsPerCycle = 4;
    static constexpr int batchSize = 4;

    int getBatchesDue(const InputHistory& history) const noexcept;
    SpectrumArray::Slot getSum(int hopsAhead) noexcept;

    template <int hopCount>
    void applyBatch(int batch, const InputHistory& history) noexcept;

    PartitionLayout layout;
    int batchCount;
    RealFFT fft;
    SpectrumArray filters;

    /** A ring: what has been summed for the current hop and for each of the next cycle. */
    SpectrumArray sums;

    SpectrumArray earSpectra;
    std::vector<std::complex<float>> earSpectrum;
    std::vector<float> earSamples;
    std::uint64_t hop = 0;
    int batchesDone = 1;
};

} // namespace ostrel
