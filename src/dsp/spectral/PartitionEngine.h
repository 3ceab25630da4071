#pragma once

#include "dsp/spectral/InputHistory.h"

namespace ostrel
{

/** The filter side of a partitioned convolution: takes an InputHistory of the same layout to the two ears.

    Only partition 0 needs the hop that is arriving. All the others act on hops that are past, so their sum for the next
    hop is built up during this one, a share with each call, and no block carries the whole tail.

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

    /** Does the share of the next hop's work that is due by now. A hop that is complete must be transformed.

        Nothing is carried over from earlier hops: an engine that has been idle, or has new filters, is right again once
        it has worked ahead through one hop. */
    void workAhead(const InputHistory& history) noexcept;

    /** Forgets the sums of past hops; the filters stay. */
    void reset() noexcept;

    /** How many partitions, counted from 0, `workAhead` needs the filters of by now. */
    int getPartitionsDue(const InputHistory& history) const noexcept;

private:
    PartitionLayout layout;
    RealFFT fft;
    SpectrumArray filters;
    SpectrumArray tail, nextTail, sum;
    std::vector<std::complex<float>> earSpectrum;
    std::vector<float> earSamples;
    int partitionsDone = 0;
};

} // namespace ostrel
