#pragma once

#include "content/records/ContentDescription.h"

namespace ostrel
{
/** Where usage events go. Any thread but the audio thread; only stopAll waits for the network. */
class EventTrackerImpl
{
public:
    virtual ~EventTrackerImpl() = default;

    /** The user chose this content. The flag and the roominess are reported for a space only. */
    virtual void selectContent(const ContentDescription& content, bool roomEqEdited, float roominess) = 0;

    virtual void login() = 0;
    virtual void logout() = 0;

    /** A session has ended, after this long and with these settings. */
    virtual void timerEvent(double sessionSeconds, double bypassSeconds, bool outEqEdited, float compensationMix,
                            juce::int64 compensationId, float balance) = 0;

    /** The user of later events; 0, for whom nothing is sent, while nobody is signed in. */
    virtual void setUserId(int userId) = 0;

    /** The user's consent, without which no event is made. Given at first. */
    virtual void setEnabled(bool enabled) = 0;

    /** Whether any event's thread has not been reaped. */
    virtual bool hasPendingThreads() const = 0;

    /** Gives the events that are under way a moment to arrive, gives up the rest, and sends no more. */
    virtual void stopAll() = 0;

    virtual void reapFinishedThreads() = 0;
};
} // namespace ostrel
