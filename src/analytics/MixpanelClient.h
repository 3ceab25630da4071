#pragma once

#include <atomic>
#include <map>
#include <string>

namespace ostrel
{
/** Turns one event into one HTTPS request to the analytics service.

    A send blocks for five seconds at most and says whether the service accepted the event; any number may run at once.
    Each writes one line: to the standard output when it succeeds, to the standard error when it fails.
*/
class MixpanelClient
{
public:
    using Properties = std::map<std::string, std::string>;

    /** The host may carry a port. */
    MixpanelClient(std::string projectToken, std::string apiHost);

    /** What goes with every event. Before the first one. */
    void setSuperProperties(Properties properties) { superProperties = std::move(properties); }

    // Nothing is sent for the user id 0.
    bool sendLoginEvent(int userId) const;
    bool sendLogoutEvent(int userId) const;
    bool sendSelectRoomEvent(int userId, int roomId, const std::string& roomName, bool roomEqEdited,
                             float roominess) const;
    bool sendSelectContentEvent(int userId, const std::string& contentType, int contentId,
                                const std::string& contentName) const;
    bool sendTimerEvent(int userId, int sessionSeconds, int bypassSeconds, bool outEqEdited, float compensationMix,
                        int compensationId, float balance) const;

    /** Sends any event. Its own properties take the place of super properties of the same name. */
    bool track(const std::string& distinctId, const std::string& eventName, Properties properties) const;

    /** Any thread. Makes every send fail, those under way too. */
    void cancelAll() noexcept { cancelled = true; }

private:
    static bool checkUserId(int userId);

    bool trackForUser(int userId, std::string eventName, Properties properties, const std::string& details) const;
    bool trackSelection(int userId, const std::string& type, int id, const std::string& name,
                        Properties properties) const;
    std::string makeBody(const std::string& distinctId, const std::string& eventName, Properties properties) const;

    /** The reason of a failure; empty when the service accepted the event. */
    std::string request(const std::string& body) const;

    const std::string token;
    const std::string host;
    Properties superProperties;
    std::atomic<bool> cancelled = false;
};
} // namespace ostrel
