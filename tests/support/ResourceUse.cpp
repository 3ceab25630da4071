/*
 * Reads this process's thread count and memory use from its own entries under /proc, and writes
 * there to start the memory peak afresh.
 */
#include "tests/support/ResourceUse.h"

#include <filesystem>
#include <fstream>
#include <string>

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
    // The first two fields count pages, so 300 resident pages of 4096 bytes give 1228800.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t getPeakResidentBytes()
{
    constexpr std::size_t bytesPerKilobyte = 1024;
    std::ifstream status("/proc/self/status");

    // Goes word by word to the label and the number after it; 0 if either can't be read.
    for (std::string name; status >> name;)
        if (std::size_t kilobytes = 0; name == "VmHWM:" && status >> kilobytes)
            return kilobytes * bytesPerKilobyte;

    return 0;
}

void resetPeakResidentBytes()
{
    // The kernel's code for "reset the peak to what is resident now".
    std::ofstream("/proc/self/clear_refs") << "5";
}
} // namespace ostrel::test
