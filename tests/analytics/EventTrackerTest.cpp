/*
 * Runs the event tracker and the Mixpanel client against a local HTTPS server, then checks the
 * requests that arrived and the lines that were printed. The fixture points the environment at
 * that server before it creates the tracker. Tests of the tracker make events and then call
 * waitForEvents(), which waits for the requests, destroys the tracker and returns the payloads.
 * Tests of the client call it directly and can look at the result as soon as the call returns.
 */
#include "analytics/EventTracker.h"

#include "analytics/MixpanelClient.h"
#include "storage/Locations.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tools/https/HttpsServer.h"

#include <gmock/gmock.h>

namespace ostrel
{
namespace
{
using testing::AllOf;
using testing::HasSubstr;
using tools::HttpReply;

template <typename Record>
Record makeRecord(juce::int64 id, const char* name)
{
    Record record;
    record.ID = id;
    record.Name = juce::String::fromUTF8(name);
    return record;
}

class Analytics : public testing::Test
{
protected:
    // The certificate, the host and the locale are set before the tracker exists, so that it finds
    // them from its first event on. The locale is the source of the "language":"de" that the first
    // test expects.
    Analytics()
    {
        tools::Certificate::forThisProcess().trustThrough(toPath(test::getSandboxFolder().getChildFile("trusted.pem")));
        test::setVariable("AMBIREX_ANALYTICS_HOST", juce::String(server.getHostAndPort()));
        test::setVariable("LC_ALL", "de_DE.UTF-8");
        tracker.emplace("0123abcd", "VST3");
        tracker->setUserId(-5);
    }

    // Returns the "data" parameter of each request, or an empty string where there is none. It can
    // be called once per test, at the end, because the tracker is gone afterwards.
    std::vector<std::string> waitForEvents(std::size_t count)
    {
        EXPECT_TRUE(test::waitUntil([&] { return server.getRequests().size() >= count; }));
        // The requests are read only after the tracker has been destroyed, so one that came in
        // beyond the expected count is returned too and fails the exact matchers.
        tracker.reset();

        std::vector<std::string> events;
        for (const auto& request : server.getRequests())
            events.push_back(request.parameter("data").value_or(""));
        return events;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    tools::HttpsServer server{[](const auto&) { return HttpReply::json(R"({"error":null,"status":1})"); }};
    // Declared last and so destroyed first: the server and the JUCE framework outlive the tracker
    // even when a test fails to reset it.
    std::optional<EventTracker> tracker;
};
} // namespace

TEST_F(Analytics, AnEventIsOneGetRequestWithItsMembersInOrder)
{
    tracker->login();
    // The members are matched in one expression because their order counts too. Both times are
    // matched by shape only: ten digits of seconds, and a UTC timestamp with milliseconds.
    EXPECT_THAT(
        waitForEvents(1),
        testing::ElementsAre(testing::MatchesRegex(
            R"(\{"event":"login","properties":\{"token":"0123abcd","distinct_id":"-5","time":[0-9]{10},)"
            R"("app_version_string":"2.0.2","cpu_model":"[^"]*","host_name":"Unknown","language":"de","os":"Linux",)"
            R"("plugin_format":"VST3","timestamp":"20[0-9-]{8}T[0-9:]{8}\.[0-9]{3}Z","user_id":"-5"\}\})")));

    const auto request = server.getRequests().at(0);
    EXPECT_EQ(request.method + " " + request.path, "GET /track");
    // The payload's two closing braces arrive percent-encoded, followed by the last parameter.
    EXPECT_THAT(request.query, testing::EndsWith("%7D%7D&verbose=1"));
    EXPECT_EQ(request.header("User-Agent"), "MixpanelCppClient/1.0");
}

// Ten events are made but seven are expected. The profile without a binauralId, the room with ID 0
// and the login with user 0 must send nothing.
TEST_F(Analytics, EventsMadeAtOnceAllArriveWithTheUserOfTheirMoment)
{
    auto profile = makeRecord<BinauralProfileDescription>(6, "Mine");
    tracker->selectContent(profile);
    // A profile is reported under this number and not under its ID: the payload has "60", not "6".
    profile.binauralId = 60;
    tracker->selectContent(profile);
    tracker->selectContent(makeRecord<SpaceContentDescription>(0, "No room"));
    // The quote, the tab and the control character must arrive as JSON escapes, while the é stays
    // as it is.
    tracker->selectContent(makeRecord<SpaceContentDescription>(1, "é\"\t\x01"), true, 1.0f);
    tracker->selectContent(makeRecord<PlaybackSystemDescription>(2, "Near"));
    tracker->selectContent(makeRecord<HeadphonesContentDescription>(3, "Open"));
    tracker->selectContent(makeRecord<HeadphoneCompensationDescription>(0, "Default"));
    // Durations lose their fraction and are not rounded: 5.9 is sent as "5" and 2.99 as "2".
    tracker->timerEvent(5.9, 2.99, false, 0.25f, 4, -0.5f);
    tracker->logout();
    // The logout before this line may still be unsent, yet it must carry -5, the user at the time
    // of the call.
    tracker->setUserId(0);
    tracker->login();

    // Requests made at once may arrive in any order, so the matchers are unordered. They still
    // have to match one to one, which rules out an eighth event.
    EXPECT_THAT(
        waitForEvents(7),
        testing::UnorderedElementsAre(
            HasSubstr(R"("content_id":"60","content_name":"Mine","content_type":"binauralprofile")"),
            AllOf(HasSubstr(R"("content_id":"1","content_name":"é\"\t\u0001","content_type":"room")"),
                  HasSubstr(R"("room_eq_edited":"1","roominess":"1.000000")")),
            HasSubstr(R"("content_id":"2","content_name":"Near","content_type":"speaker")"),
            HasSubstr(R"("content_id":"3","content_name":"Open","content_type":"headphone")"),
            HasSubstr(R"("content_id":"0","content_name":"Default","content_type":"compensation")"),
            AllOf(
                HasSubstr(
                    R"("balance":"-0.500000","bypass_duration":"2","compensation":"4","compensation_mix":"0.250000")"),
                HasSubstr(R"("out_eq_edited":"0","plugin_format":"VST3","session_duration":"5")")),
            HasSubstr(R"({"event":"logout","properties":{"token":"0123abcd","distinct_id":"-5")")));
}

// Events made while the tracker is disabled are dropped, not kept for later: once it is enabled
// again, only the logout arrives, over the only connection.
TEST_F(Analytics, NothingLeavesWithoutConsent)
{
    tracker->setEnabled(false);
    tracker->login();
    tracker->timerEvent(10.0, 0.0, false, 1.0f, 0, 0.0f);
    tracker->setEnabled(true);
    tracker->logout();

    EXPECT_THAT(waitForEvents(1), testing::ElementsAre(HasSubstr("logout")));
    EXPECT_EQ(server.getConnectionCount(), 1);
}

TEST_F(Analytics, ClosingGivesUpOnAStalledServer)
{
    server.setHandler([](const auto&) { return HttpReply::json("{}").delivered(tools::Delivery::stall); });
    testing::internal::CaptureStderr();
    tracker->login();
    // The wait ends when the request has arrived, although its reply is held back. Destroying the
    // tracker then has to abort the transfer, and the message must be out before the captured text
    // is read.
    waitForEvents(1);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("[Mixpanel] Request failed: Operation was aborted"));
}

TEST_F(Analytics, EachAcceptedEventIsConfirmedInOneLine)
{
    const MixpanelClient client("token", server.getHostAndPort());
    testing::internal::CaptureStdout();

    // These calls return after the server has replied, so the requests can be counted below
    // without waiting. A negative user ID is valid; only 0 is refused, as the next test shows.
    EXPECT_TRUE(client.sendLoginEvent(7));
    EXPECT_TRUE(client.sendLogoutEvent(-5));
    EXPECT_TRUE(client.sendSelectRoomEvent(7, 1, "Große Halle", true, 0.5f));
    EXPECT_TRUE(client.sendSelectContentEvent(7, "headphone", 3, "Open"));
    EXPECT_TRUE(client.sendTimerEvent(7, 3600, -1, false, 1.0f, 0, 0.0f));

    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[OK] Login event sent for user_id: 7\n"
              "[OK] Logout event sent for user_id: -5\n"
              "[OK] Select_content event sent for user_id: 7, content: Große Halle (type: room)\n"
              "[OK] Select_content event sent for user_id: 7, content: Open (type: headphone)\n"
              "[OK] Timer event sent for user_id: 7, session: 3600s, bypass: -1s\n");
    EXPECT_EQ(server.getRequests().size(), 5U);
}

TEST_F(Analytics, AFailureIsOneLineAndAnUnknownCertificateIsNeverTrusted)
{
    const MixpanelClient client("token", server.getHostAndPort());
    // Sets the reply, makes one login that has to fail, and returns what it wrote to stderr. The
    // handler holds a copy of the reply because it stays in place after this call.
    const auto getFailure = [&](const HttpReply& reply, int userId = 7)
    {
        server.setHandler([reply](const auto&) { return reply; });
        testing::internal::CaptureStderr();
        EXPECT_FALSE(client.sendLoginEvent(userId));
        return testing::internal::GetCapturedStderr();
    };
    const auto accepted = HttpReply::json(R"({"status":1})");

    // A successful HTTP status is not enough: the body "0" counts as a refusal by the API, while a
    // status of 400 is reported as an HTTP error.
    EXPECT_EQ(getFailure(HttpReply::json("0")), "[Mixpanel] API returned error: 0\n");
    EXPECT_EQ(getFailure(HttpReply::empty(400)), "[Mixpanel] HTTP error: 400\n");

    // From here on nothing may reach the server. User 0 is refused before a request is made, and
    // without the variable the server's certificate is unknown, so the handshake fails although
    // the reply would have been accepted.
    server.clearRequests();
    EXPECT_EQ(getFailure(accepted, 0), "Error: Invalid user ID (0).\n");
    test::setVariable("SSL_CERT_FILE", std::nullopt);
    EXPECT_THAT(getFailure(accepted), testing::StartsWith("[Mixpanel] Request failed: SSL peer certificate"));
    EXPECT_TRUE(server.getRequests().empty());

    // The temporary server is destroyed at the end of this statement, which leaves an address
    // where nothing listens.
    const auto deadHost = tools::HttpsServer({}).getHostAndPort();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MixpanelClient("token", deadHost).sendLogoutEvent(7));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Mixpanel] Could not connect to: " + deadHost + "\n");
}

using SlowAnalytics = Analytics;

// The alias gives this test a suite name of its own, by which a filter can leave it out: it lasts
// as long as the client's own timeout.
TEST_F(SlowAnalytics, AServerThatNeverAnswersIsGivenUpWithOneLine)
{
    server.setHandler([](const auto&) { return HttpReply::json(R"({"status":1})").delivered(tools::Delivery::stall); });
    const MixpanelClient client("token", server.getHostAndPort());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(client.sendLoginEvent(7));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Mixpanel] Request timed out\n");
    server.releaseStalls();
}
} // namespace ostrel
