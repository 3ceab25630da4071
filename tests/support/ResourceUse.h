#pragma once

#include <cstddef>

namespace ostrel::test
{
/** How many threads this process has now. */
std::ptrdiff_t countThreads();

/** How many bytes of this process are in memory now. */
std::size_t getResidentBytes();
} // namespace ostrel::test
