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

private:
    unsigned countAtStart;
    std::size_t largestBefore;
};
} // namespace ostrel::test
