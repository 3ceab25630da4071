/*
 * Turns usage calls into MixpanelClient sends, each on a thread started with std::async, so that
 * the caller does not wait for the network. The futures gather in a list under the lock;
 * reapFinishedThreads drops those that are done, and stopAll ends the rest. The user id and the
 * consent flag are atomics read when an event is handed over, so a change affects later events but
 * not those already started.
 */
#include "analytics/EventTrackerMixpanelImpl.h"

#include "constants/Product.h"
#include "platform/Language.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{
EventTrackerMixpanelImpl::EventTrackerMixpanelImpl(const std::string& projectToken, const std::string& host,
                                                   const juce::String& pluginFormat)
    : client(projectToken, host)
{
    // The event threads read these without a lock, so they are set here, before any send can start
    // one.
    client.setSuperProperties({
        {"app_version_string", Product::versionText},
        {"cpu_model", juce::SystemStats::getCpuModel().toStdString()},
        {"host_name", juce::PluginHostType().getHostDescription()},
        {"language", platform::getUserLanguage()},
        {"os", juce::SystemStats::getOperatingSystemName().toStdString()},
        {"plugin_format", pluginFormat.toStdString()},
    });
}

EventTrackerMixpanelImpl::~EventTrackerMixpanelImpl()
{
    stopAll();
}

template <typename Operation, typename... Arguments>
void EventTrackerMixpanelImpl::send(Operation operation, Arguments... arguments)
{
    if (!enabled)
        return;

    const std::scoped_lock guard(lock);
    // The arguments are copied for the new thread, since the caller's may be gone when it reads
    // them. The future must be kept: one from std::async waits in its destructor, so dropping it
    // here would block until the request ended.
    eventThreads.push_back(std::async(std::launch::async, operation, &client, userId.load(), std::move(arguments)...));
}

void EventTrackerMixpanelImpl::selectContent(const ContentDescription& content, bool roomEqEdited, float roominess)
{
    // The type travels as a bare pointer and becomes a string on the new thread, so it must be a
    // literal.
    const auto sendSelection = [this](const char* type, juce::int64 id, const juce::String& name)
    { send(&MixpanelClient::sendSelectContentEvent, type, static_cast<int>(id), name.toStdString()); };

    if (const auto* space = std::get_if<SpaceContentDescription>(&content); space != nullptr && space->ID != 0)
        send(&MixpanelClient::sendSelectRoomEvent, static_cast<int>(space->ID), space->Name.toStdString(), roomEqEdited,
             roominess);

    if (const auto* system = std::get_if<PlaybackSystemDescription>(&content); system != nullptr && system->ID != 0)
        sendSelection("speaker", system->ID, system->Name);

    if (const auto* phones = std::get_if<HeadphonesContentDescription>(&content); phones != nullptr && phones->ID != 0)
        sendSelection("headphone", phones->ID, phones->Name);

    // Id 0 is a choice too: that of no compensation.
    if (const auto* compensation = std::get_if<HeadphoneCompensationDescription>(&content))
        sendSelection("compensation", compensation->ID, compensation->Name);

    if (const auto* profile = std::get_if<BinauralProfileDescription>(&content);
        profile != nullptr && profile->binauralId != 0)
        sendSelection("binauralprofile", profile->binauralId, profile->Name);
}

void EventTrackerMixpanelImpl::login()
{
    send(&MixpanelClient::sendLoginEvent);
}

void EventTrackerMixpanelImpl::logout()
{
    send(&MixpanelClient::sendLogoutEvent);
}

void EventTrackerMixpanelImpl::timerEvent(double sessionSeconds, double bypassSeconds, bool outEqEdited,
                                          float compensationMix, juce::int64 compensationId, float balance)
{
    // The casts drop fractions: 59.9 seconds are reported as 59.
    send(&MixpanelClient::sendTimerEvent, static_cast<int>(sessionSeconds), static_cast<int>(bypassSeconds),
         outEqEdited, compensationMix, static_cast<int>(compensationId), balance);
}

bool EventTrackerMixpanelImpl::hasPendingThreads() const
{
    const std::scoped_lock guard(lock);
    return !eventThreads.empty();
}

void EventTrackerMixpanelImpl::stopAll()
{
    // Time for the four round trips of a session's last event (connection, TLS, request) to a server on the same
    // continent, and short enough to leave a host that removes the plug-in well within a second, with the rest of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);

    const std::scoped_lock guard(lock);
    // One deadline serves all threads, so ten slow events still take 500 ms together, not five
    // seconds.
    for (const auto& thread : eventThreads)
        thread.wait_until(deadline);

    // Cancelling must come before clear(), which destroys the futures and so waits for each
    // thread; an uncancelled request could hold that up until its own time-out.
    client.cancelAll();
    eventThreads.clear();
}

void EventTrackerMixpanelImpl::reapFinishedThreads()
{
    const std::scoped_lock guard(lock);
    // A wait of zero merely asks for the state, so unfinished events stay in the list and the
    // caller is not held up by them.
    eventThreads.remove_if([](const auto& thread)
                           { return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}
} // namespace ostrel
