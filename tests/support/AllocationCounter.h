#pragma once

namespace ostrel::test
{
/** Counts how often the calling thread allocates or frees from the heap while this lives, by malloc or by new. */
class AllocationCounter
{
public:
    AllocationCounter();

    int getCount() const noexcept;

private:
    unsigned countAtStart;
};
} // namespace ostrel::test
