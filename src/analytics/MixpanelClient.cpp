/*
 * Builds an event as compact JSON, puts it into the query of an HTTPS request and judges the
 * reply. The public send operations shape their values into string properties and pass through
 * trackForUser, which adds the user and the time, refuses user id 0 and logs success; track logs
 * the failure that request returns as text. The sends are const and share just the token, the
 * host, the super properties and the atomic cancel flag, so they can run side by side once the
 * super properties are set.
 */
#include "analytics/MixpanelClient.h"

#include "content/download/CurlRequest.h"
#include "storage/Json.h"

#include <chrono>
#include <cstdio>

namespace ostrel
{
namespace
{
constexpr long connectTimeOutInMs = 3000;
constexpr long timeOutInMs = 5000;
constexpr std::size_t maxReplyBytes = 1 << 16;

/** One call for the whole line, so that the lines of several threads do not mix. */
void writeLine(std::FILE* stream, const std::string& line)
{
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

std::string toFlag(bool value)
{
    return value ? "1" : "0";
}

/** Six places after a point, whatever the host's locale. */
std::string toDecimal(float value)
{
    return juce::String(static_cast<double>(value), 6).toStdString();
}

/** UTC, as in 2024-05-31T12:00:07.045Z. */
std::string isoTimestampNow()
{
    using namespace std::chrono;
    // Cutting to milliseconds first makes the subseconds below count in that unit: 7.0459 seconds
    // past the minute give 07 and 045. Flooring to days then splits the moment into a date and a
    // time of day.
    const auto now = floor<milliseconds>(system_clock::now());
    const year_month_day date(floor<days>(now));
    const hh_mm_ss time(now - floor<days>(now));

    return juce::String::formatted("%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                                   static_cast<int>(time.seconds().count()),
                                   static_cast<int>(time.subseconds().count()))
        .toStdString();
}

std::string describeFailure(CURLcode result, const std::string& host)
{
    switch (result)
    {
        // Both limits end here, the three seconds for connecting and the five for the whole
        // transfer.
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timed out";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Could not resolve host: " + host;
        case CURLE_COULDNT_CONNECT:
            return "Could not connect to: " + host;
        default:
            return std::string("Request failed: ") + curl_easy_strerror(result);
    }
}
} // namespace

MixpanelClient::MixpanelClient(std::string projectToken, std::string apiHost)
    : token(std::move(projectToken)), host(std::move(apiHost))
{}

bool MixpanelClient::sendLoginEvent(int userId) const
{
    return trackForUser(userId, "login", {}, "");
}

bool MixpanelClient::sendLogoutEvent(int userId) const
{
    return trackForUser(userId, "logout", {}, "");
}

bool MixpanelClient::sendSelectRoomEvent(int userId, int roomId, const std::string& roomName, bool roomEqEdited,
                                         float roominess) const
{
    return trackSelection(userId, "room", roomId, roomName,
                          {{"room_eq_edited", toFlag(roomEqEdited)}, {"roominess", toDecimal(roominess)}});
}

bool MixpanelClient::sendSelectContentEvent(int userId, const std::string& contentType, int contentId,
                                            const std::string& contentName) const
{
    return trackSelection(userId, contentType, contentId, contentName, {});
}

bool MixpanelClient::sendTimerEvent(int userId, int sessionSeconds, int bypassSeconds, bool outEqEdited,
                                    float compensationMix, int compensationId, float balance) const
{
    // Made once because the same text goes into the properties and into the log line.
    const auto session = std::to_string(sessionSeconds);
    const auto bypass = std::to_string(bypassSeconds);
    const Properties properties{
        {"session_duration", session},
        {"bypass_duration", bypass},
        {"out_eq_edited", toFlag(outEqEdited)},
        {"compensation_mix", toDecimal(compensationMix)},
        {"compensation", std::to_string(compensationId)},
        {"balance", toDecimal(balance)},
    };
    return trackForUser(userId, "timer", properties, ", session: " + session + "s, bypass: " + bypass + "s");
}

bool MixpanelClient::track(const std::string& distinctId, const std::string& eventName, Properties properties) const
{
    const auto failure = request(makeBody(distinctId, eventName, std::move(properties)));
    if (!failure.empty())
        writeLine(stderr, "[Mixpanel] " + failure);
    return failure.empty();
}

bool MixpanelClient::checkUserId(int userId)
{
    if (userId == 0)
        writeLine(stderr, "Error: Invalid user ID (0).");
    return userId != 0;
}

bool MixpanelClient::trackForUser(int userId, std::string eventName, Properties properties,
                                  const std::string& details) const
{
    const auto user = std::to_string(userId);
    // Inserting into a map does not overwrite, so a user_id or timestamp already among the
    // properties would stay.
    properties.insert({{"user_id", user}, {"timestamp", isoTimestampNow()}});
    // The order matters: for user id 0 the check writes its own line and track is not reached, so
    // nothing is sent and a failure is logged once.
    if (!checkUserId(userId) || !track(user, eventName, std::move(properties)))
        return false;

    // Changes the log line alone, as the event has been sent by now: "login" becomes "Login". The
    // arithmetic needs a name that is not empty and starts with a lowercase ASCII letter, as those
    // passed in this file do.
    eventName.front() = static_cast<char>(eventName.front() - 'a' + 'A');
    writeLine(stdout, "[OK] " + eventName + " event sent for user_id: " + user + details);
    return true;
}

bool MixpanelClient::trackSelection(int userId, const std::string& type, int id, const std::string& name,
                                    Properties properties) const
{
    properties.insert({{"content_type", type}, {"content_id", std::to_string(id)}, {"content_name", name}});
    return trackForUser(userId, "select_content", std::move(properties),
                        ", content: " + name + " (type: " + type + ")");
}

std::string MixpanelClient::makeBody(const std::string& distinctId, const std::string& eventName,
                                     Properties properties) const
{
    const juce::DynamicObject::Ptr members = new juce::DynamicObject;
    members->setProperty("token", juce::String(token));
    members->setProperty("distinct_id", juce::String(distinctId));
    // Whole seconds since 1970, from a clock in milliseconds: 1700000000999 becomes 1700000000.
    members->setProperty("time", juce::Time::currentTimeMillis() / 1000);

    // Insert skips keys that are present, which is what lets an event's own property win over a
    // super property: with "language" in both, the event's value is kept.
    properties.insert(superProperties.begin(), superProperties.end());
    // Comes after the three members above, and setProperty replaces, so a property named token,
    // distinct_id or time would take the place of the value set there.
    for (const auto& [key, value] : properties)
        members->setProperty(juce::String(key), juce::String(value));

    const juce::DynamicObject::Ptr event = new juce::DynamicObject;
    event->setProperty("event", juce::String(eventName));
    event->setProperty("properties", members.get());
    return toJsonText(event.get(), JsonLayout::Compact).toStdString();
}

std::string MixpanelClient::request(const std::string& body) const
{
    CurlRequest transfer;
    auto* handle = transfer.getHandle();
    // The JSON travels as a query parameter, where a raw & or # would cut it short, so it is
    // percent-encoded: {"event" becomes %7B%22event%22. The buffer belongs to libcurl and must go
    // back through curl_free; the pointer does that on every return path.
    const std::unique_ptr<char, decltype(&curl_free)> data(
        curl_easy_escape(handle, body.data(), static_cast<int>(body.size())), curl_free);
    if (handle == nullptr || data == nullptr)
        return "Failed to initialize CURL";

    curl_easy_setopt(handle, CURLOPT_USERAGENT, "MixpanelCppClient/1.0");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectTimeOutInMs);
    // Covers the whole transfer, connecting included: after three seconds of connecting, two are
    // left for the rest.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeOutInMs);

    std::string reply;
    // Appends before it compares, so a reply of exactly 65536 bytes passes, and the piece that
    // exceeds the limit is still added before the false is returned. This bounds the memory that a
    // long reply can take.
    const auto keepReply = [&reply](std::string_view bytes) { return reply.append(bytes).size() <= maxReplyBytes; };
    const auto url = "https://" + host + "/track?data=" + data.get() + "&verbose=1";

    // The flag is read through a callback so that cancelAll, called on another thread, can end a
    // transfer that is already under way.
    if (const auto result = transfer.perform(url, keepReply, [this] { return cancelled.load(); }); result != CURLE_OK)
        return describeFailure(result, host);
    if (transfer.getStatus() != 200)
        return "HTTP error: " + std::to_string(transfer.getStatus());
    // Status 200 alone does not mean that the event was accepted. The verbose parameter in the
    // address asks for a JSON reply, and that must contain this exact text, without a space after
    // the colon; an empty reply counts as a failure.
    if (reply.find(R"("status":1)") == std::string::npos)
        return "API returned error: " + reply;
    return {};
}
} // namespace ostrel
