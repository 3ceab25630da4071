#pragma once

#include <cstddef>

namespace ostrel::test
{
/** Counts how often the calling thread allocates or frees from the heap while this lives, by malloc or by new. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int getCount() const noexcept;

    /** The largest block, in bytes, that the calling thread has asked for since this was made. */
    std::size_t getLargestRequest() const noexcept;

    /** The most bytes that the calling thread has held on the heap at once since this was made, beyond what it held
        then. Blocks that other threads free stay counted, so this errs high. */
    std::size_t getPeakHeldBytes() const noexcept;

    /** The bytes that the calling thread holds on the heap now beyond what it held when this was made; erring high as
        the peak does. */
    std::size_t getHeldBytes() const noexcept;

private:
    unsigned countAtStart;
    std::size_t largestBefore;
    std::ptrdiff_t heldAtStart;
    std::ptrdiff_t peakBefore;
};
} // namespace ostrel::test
