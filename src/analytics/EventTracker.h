#pragma once

#include "analytics/EventTrackerImpl.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace ostrel
{
/** The one object through which the product reports its use. The operations are those of EventTrackerImpl.

    In an installation without an analytics host they do nothing, and no timer runs.
*/
class EventTracker : private juce::Timer
{
public:
    /** `pluginFormat` is "Standalone" or "VST3". */
    EventTracker(const std::string& projectToken, const juce::String& pluginFormat);

    /** Waits, for well under a second, for the events that are under way. */
    ~EventTracker() override;

    void selectContent(const ContentDescription& content, bool roomEqEdited = false, float roominess = 1.0f);
    void login();
    void logout();
    void timerEvent(double sessionSeconds, double bypassSeconds, bool outEqEdited, float compensationMix,
                    juce::int64 compensationId, float balance);
    void setUserId(int userId);
    void setEnabled(bool enabled);

private:
    void timerCallback() override;

    std::unique_ptr<EventTrackerImpl> implementation;
};
} // namespace ostrel
