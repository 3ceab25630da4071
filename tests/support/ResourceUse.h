#pragma once

#include <cstddef>

namespace ostrel::test
{
/** How many threads this process has now. */
std::ptrdiff_t countThreads();

/** How many bytes of this process are in memory now. */
std::size_t getResidentBytes();

/** The most bytes of this process that have been in memory at once since it started, or since the last reset. */
std::size_t getPeakResidentBytes();
void resetPeakResidentBytes();
} // namespace ostrel::test
