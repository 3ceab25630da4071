#include "content/files/UserTreeLock.h"

#include <juce_core/juce_core.h>

#include <thread>

namespace ostrel
{
namespace
{
constexpr std::chrono::seconds longestWait{5};
constexpr std::chrono::milliseconds pollInterval{1};

const std::string& getMutexName()
{
    // Asked once, because the system call behind it is not thread-safe.
    static const auto name = "AmbirexUserTree-" + std::to_string(juce::SystemStats::getLogonName().hash());
    return name;
}
} // namespace

UserTreeLock::UserTreeLock() : mutex(getMutexName())
{
    const auto deadline = std::chrono::steady_clock::now() + longestWait;

    while (!hold.try_lock() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(pollInterval);
}
} // namespace ostrel
