#pragma once

#include "analytics/EventTrackerImpl.h"
#include "analytics/MixpanelClient.h"

#include <atomic>
#include <future>
#include <list>
#include <mutex>

namespace ostrel
{
/** Sends each event to the analytics service on a short-lived thread of its own. */
class EventTrackerMixpanelImpl final : public EventTrackerImpl
{
public:
    EventTrackerMixpanelImpl(const std::string& projectToken, const std::string& host,
                             const juce::String& pluginFormat);
    ~EventTrackerMixpanelImpl() override;

    void selectContent(const ContentDescription& content, bool roomEqEdited, float roominess) override;
    void login() override;
    void logout() override;
    void timerEvent(double sessionSeconds, double bypassSeconds, bool outEqEdited, float compensationMix,
                    juce::int64 compensationId, float balance) override;

    void setUserId(int newUserId) override { userId = newUserId; }
    void setEnabled(bool shouldBeEnabled) override { enabled = shouldBeEnabled; }

    bool hasPendingThreads() const override;
    void stopAll() override;
    void reapFinishedThreads() override;

private:
    /** Runs one of the client's send operations on a new thread, for the user of this moment. */
    template <typename Operation, typename... Arguments>
    void send(Operation operation, Arguments... arguments);

    MixpanelClient client;
    std::atomic<int> userId = 0;
    std::atomic<bool> enabled = true;

    mutable std::mutex lock;
    std::list<std::future<bool>> eventThreads;
};
} // namespace ostrel
