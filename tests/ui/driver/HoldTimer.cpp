/*
 * Measures holds of the message thread by the gaps between the calls of a timer that runs on it.
 */
#include "tests/ui/driver/HoldTimer.h"

#include "tests/support/Waiting.h"

#include <algorithm>
#include <utility>

namespace ostrel::test
{
HoldTimer::HoldTimer() : last(juce::Time::getMillisecondCounterHiRes())
{
    startTimer(periodMs);
}

std::optional<double> HoldTimer::getLongestHoldSeconds() const
{
    const auto calls = numCalls;

    if (!pumpUntil([&] { return numCalls > calls; }))
        return std::nullopt;

    // A longest gap of 25 ms, less the period of 5, is a hold of 0.02 s.
    return std::max(0.0, longestGapMs - periodMs) / 1000.0;
}

void HoldTimer::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    longestGapMs = std::max(longestGapMs, now - std::exchange(last, now));
    ++numCalls;
}
} // namespace ostrel::test
