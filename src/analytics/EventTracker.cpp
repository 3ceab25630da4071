/*
 * Passes usage events to an EventTrackerMixpanelImpl, which exists only when the constructor finds
 * a non-empty analytics host; otherwise the forwarding methods return at once. While it exists, a
 * timer ticks once a second so that the threads of finished events are collected.
 */
#include "analytics/EventTracker.h"

#include "analytics/EventTrackerMixpanelImpl.h"
#include "platform/InstallationValues.h"

namespace ostrel
{
EventTracker::EventTracker(const std::string& projectToken, const juce::String& pluginFormat)
{
    constexpr int reapingIntervalInMs = 1000;

    if (const auto host = platform::getAnalyticsHost(); !host.empty())
    {
        implementation = std::make_unique<EventTrackerMixpanelImpl>(projectToken, host, pluginFormat);
        startTimer(reapingIntervalInMs);
    }
}

EventTracker::~EventTracker()
{
    // The members die before the Timer base does, so a tick that came in between would reach a
    // destroyed implementation.
    stopTimer();
}

void EventTracker::selectContent(const ContentDescription& content, bool roomEqEdited, float roominess)
{
    if (implementation)
        implementation->selectContent(content, roomEqEdited, roominess);
}

void EventTracker::login()
{
    if (implementation)
        implementation->login();
}

void EventTracker::logout()
{
    if (implementation)
        implementation->logout();
}

void EventTracker::timerEvent(double sessionSeconds, double bypassSeconds, bool outEqEdited, float compensationMix,
                              juce::int64 compensationId, float balance)
{
    if (implementation)
        implementation->timerEvent(sessionSeconds, bypassSeconds, outEqEdited, compensationMix, compensationId,
                                   balance);
}

void EventTracker::setUserId(int userId)
{
    if (implementation)
        implementation->setUserId(userId);
}

void EventTracker::setEnabled(bool enabled)
{
    if (implementation)
        implementation->setEnabled(enabled);
}

void EventTracker::timerCallback()
{
    // Needs no null check: the timer starts only after the constructor has made the
    // implementation, which is not replaced later.
    implementation->reapFinishedThreads();
}
} // namespace ostrel
