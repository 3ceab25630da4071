#pragma once

namespace ostrel
{

/** The shape of a uniformly partitioned overlap-save convolution from one or two inputs to two ears.

    The signal is cut into hops. A transform sees the `hopStart` samples before the current hop, the hop, and zeros for
    the rest. Partition p of a filter acts p hops after the input, and may have up to `hopStart` + 1 taps.
*/
struct PartitionLayout
{
    static constexpr int earCount = 2;

    int transformSize;
    int hopStart;
    int hopSize;
    int inputCount;

    /** At least 1. */
    int partitionCount;

    int getBinCount() const noexcept { return transformSize / 2 + 1; }
};

} // namespace ostrel
