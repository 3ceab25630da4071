#pragma once

#include <juce_events/juce_events.h>

#include <optional>

namespace ostrel::test
{
/** Runs on the message thread every few milliseconds, and notes the longest time that it had to wait to run: how long
    the message thread was held by anything else. Message thread only. */
class HoldTimer : private juce::Timer
{
public:
    HoldTimer();

    /** The longest hold so far, in seconds, once the timer has run again, so that a hold that has just ended counts;
        none if it never runs again. Pumps the message loop while it waits. */
    std::optional<double> getLongestHoldSeconds() const;

private:
    static constexpr int periodMs = 5;

    void timerCallback() override;

    double last;
    double longestGapMs = 0.0;
    int numCalls = 0;
};
} // namespace ostrel::test
