#include "tests/support/ResourceUse.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ostrel::test
{
std::ptrdiff_t countThreads()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

std::size_t getResidentBytes()
{
    std::size_t totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
} // namespace ostrel::test
