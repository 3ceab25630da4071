#pragma once

#include "analytics/SessionStopwatch.h"
#include "content/records/ContentDescription.h"

#include <memory>

namespace ostrel
{

class EventTracker;
class OXPluginProcessorBase;

/** What the processor tells the usage analytics. Any thread but the audio thread. */
class UsageReporter
{
public:
    /** Switches the tracker off. */
    explicit UsageReporter(std::shared_ptr<EventTracker> trackerToUse);

    void setEnabled(bool on);

    /** The two values matter for a space only. */
    void reportSelection(const ContentDescription& content, bool roomEqEdited = false, float roominess = 1.0f);

    /** Later events carry this user. For user 0, nobody, the tracker sends nothing. */
    void reportSignIn(int userId);

    /** The first call starts the session's clock. */
    void startSession(bool bypassed);

    /** Also on the audio thread. The time between a call with true and the next with false counts as bypassed. */
    void setBypassed(bool bypassed) noexcept;

    /** Reports the session's length with the processor's last settings, if it lasted more than five seconds. */
    void endSession(const OXPluginProcessorBase& processor);

private:
    const std::shared_ptr<EventTracker> tracker;
    SessionStopwatch stopwatch;
};

} // namespace ostrel
