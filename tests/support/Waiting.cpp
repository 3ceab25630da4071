/*
 * Polls a condition against a steady clock, with either a short sleep or a short run of the
 * message loop between checks.
 */
#include "tests/support/Waiting.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace ostrel::test
{
namespace
{
bool repeatUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit, void (*step)())
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        // Looked at only after a failed check, so even a limit of zero tests the condition once,
        // and a condition that blocks can overrun the limit.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
    }
    return true;
}
} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return repeatUntil(condition, limit, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return repeatUntil(condition, limit, [] { juce::MessageManager::getInstance()->runDispatchLoopUntil(2); });
}
} // namespace ostrel::test
