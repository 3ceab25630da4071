/*
 * Checks the endpoint classes from both ends: the request as the server received it, and the model
 * or exception that the caller gets. Most operations are one row for check(), which runs the call
 * twice, first with a good reply and then with a 401. The other tests cover missing bodies,
 * malformed replies, timeouts, and a task that is still running when its client is gone.
 */
#include "api/api/AdsApi.h"
#include "api/api/BinauralprofilesApi.h"
#include "api/api/CompensationsApi.h"
#include "api/api/CompensationsbundleApi.h"
#include "api/api/HeadphonesApi.h"
#include "api/api/NewsApi.h"
#include "api/api/RoomsApi.h"
#include "api/api/StatusApi.h"
#include "api/api/TrackApi.h"
#include "api/api/UpdateApi.h"
#include "api/api/UserApi.h"
#include "tests/api/ClientFixture.h"

namespace org::openapitools::client::api
{
namespace
{

using testing::StartsWith;

// Builds a request model from JSON, so that a test sets just the members it names.
template <typename Body>
std::shared_ptr<Body> makeBody(const char* json)
{
    auto body = std::make_shared<Body>();
    body->fromJson(web::json::value::parse(json));
    return body;
}

class Endpoints : public ClientFixture
{
protected:
    struct Wire
    {
        std::string name;
        // Method and path without the base path, which checkRequest() inserts.
        std::string requestLine;
        std::string reply; ///< Its keys in ascending order, and at least one that only the right model has.
        std::string body{};
        // The default equals the agent that the tests pass. A call that passes none has to send
        // the configured one.
        std::string userAgent = "given agent";
    };

    /** Checks the request as the server saw it, the decoded reply, and the operation's name in its errors. */
    template <typename Call>
    void check(const Wire& wire, Call call)
    {
        answerWith(HttpReply::json(wire.reply));

        // An operation without a result must not decode its reply: userLogout is answered with
        // "not JSON" and still has to succeed.
        if constexpr (std::is_void_v<decltype(call().get())>)
            call().get();
        else
            EXPECT_EQ(model::ModelBase::toJson(call().get()).serialize(), wire.reply);

        checkRequest(wire);
        // The same call again, now refused. The error must name the operation, and the empty body
        // shows as "<>".
        answerWith(HttpReply::empty(401));
        EXPECT_EQ(outcomeOf(call), "api 401 error calling " + wire.name + ": Unauthorized <>");
    }

    void checkRequest(const Wire& wire) const
    {
        SCOPED_TRACE(wire.name);
        const auto request = lastRequest();
        // The base path goes in before the first slash: "GET /rooms" becomes "GET
        // /api/v5/ambirex/rooms". The query is appended without a separator, so an unexpected one
        // would break the match.
        EXPECT_EQ(request.method + " " + request.path + request.query,
                  std::string(wire.requestLine).insert(wire.requestLine.find('/'), "/api/v5/ambirex"));
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Authorization"), "Bearer secret-token");
        EXPECT_EQ(request.header("User-Agent"), wire.userAgent);
        // A request without a body must not have a content type either.
        EXPECT_EQ(request.header("Content-Type").value_or(""), wire.body.empty() ? "" : "application/json");
        EXPECT_EQ(request.body, wire.body);
    }

    std::string outcomeOfListing(const HttpReply& reply)
    {
        answerWith(reply);
        return outcomeOf([this] { return RoomsApi(client).findAllRooms(agent); });
    }

    const Text agent = "given agent";
};

TEST_F(Endpoints, ContentOperationsSpeakTheWireFormat)
{
    const RoomsApi rooms(client);
    const HeadphonesApi headphones(client);
    const auto room = makeBody<model::Room>(R"({"id":3})");

    check({"findAllRooms", "GET /rooms", R"([{"reverb_length":1.5},{"name":"Büro"}])"},
          [&] { return rooms.findAllRooms(agent); });
    // IDs are signed and 64 bits wide: the negative one here and the largest one below must reach
    // the path unchanged.
    check({"getRoomById", "GET /rooms/id/-5", R"({"roomRecording":"a"})"},
          [&] { return rooms.getRoomById(-5, agent); });
    check({"downloadRoomData", "GET /rooms/id/9223372036854775807/download", R"({"zipFileLink":"a"})"},
          [&] { return rooms.downloadRoomData(9223372036854775807, agent); });
    check({"addRoom", "POST /rooms", R"({"eta":30})", R"({"id":3})"}, [&] { return rooms.addRoom(agent, room); });
    check({"updateRoom", "PUT /rooms/id/3", R"({"processed_at":1})", R"({"id":3})"},
          [&] { return rooms.updateRoom(3, agent, room); });

    check({"findAllHeadphoneEmulations", "GET /headphoneEmulations", R"([{"BigImage":"a","sort":1}])"},
          [&] { return headphones.findAllHeadphoneEmulations(agent); });
    check({"getHeadphoneEmulationById", "GET /headphoneEmulations/id/0", R"({"info":{"BigImage":"a"}})"},
          [&] { return headphones.getHeadphoneEmulationById(0, agent); });
    // No agent is passed here, so the configured one is expected.
    check({"downloadHeadphoneEmulationData", "GET /headphoneEmulations/id/42/download", R"({"zipFileLink":"a"})", "",
           "configured agent"},
          [&] { return headphones.downloadHeadphoneEmulationData(42); });

    check({"findAllBinauralProfiles", "GET /binauralprofiles", R"([{"binauralId":1}])"},
          [&] { return BinauralprofilesApi(client).findAllBinauralProfiles(agent); });
    check({"findCompensationsBundle", "GET /compensationsbundle", R"([{"version":4,"zipFileLink":"a"}])"},
          [&] { return CompensationsbundleApi(client).findCompensationsBundle(agent); });
    check({"findAllCompensations", "GET /compensations", R"([{"isUserProfile":true}])"},
          [&] { return CompensationsApi(client).findAllCompensations(agent); });
}

TEST_F(Endpoints, UserAndServiceOperationsSpeakTheWireFormat)
{
    const UserApi user(client);
    // The empty password must still be sent as a member. The members go out in ascending order, so
    // the expected body starts with the password although it comes second here.
    const auto credentials = makeBody<model::UserLoginInfo>(R"({"username":"zoë","password":""})");
    const auto refresh = makeBody<model::RefreshRequest>(R"({"token":"old"})");
    const auto event = makeBody<model::TrackEvent>(R"({"user_id":42,"event_type":"login"})");

    check({"userLogin", "POST /user/login", R"({"current_user":{"uid":42}})", R"({"password":"","username":"zoë"})"},
          [&] { return user.userLogin(agent, credentials); });
    check({"userLoginstatus", "GET /user/loginstatus", R"({"status":1})"}, [&] { return user.userLoginstatus(agent); });
    check({"userRefresh", "POST /user/refresh", R"({"expires_in":60})", R"({"token":"old"})"},
          [&] { return user.userRefresh(agent, refresh); });
    check({"userLogout", "POST /user/logout", "not JSON"}, [&] { return user.userLogout(agent); });

    check({"getNews", "GET /news", R"({"link_text":"a"})"}, [&] { return NewsApi(client).getNews(agent); });
    // An empty agent is not the same as none: it overrides the configured one, and the header
    // arrives empty.
    check({"getAds", "GET /ads", R"({"language":"en"})", "", ""}, [&] { return AdsApi(client).getAds(""); });
    check({"getUpdate", "GET /update/software", R"({"version":"2.1.0"})"},
          [&] { return UpdateApi(client).getUpdate(agent); });
    check({"statusMessage", "GET /status", R"({"type":"a"})", "", "configured agent"},
          [&] { return StatusApi(client).statusMessage(); });
    check({"trackEvent", "POST /track", R"({"cookie":"a"})", R"({"event_type":"login","user_id":42})"},
          [&] { return TrackApi(client).trackEvent(agent, event); });

    // A logout that is answered with no content at all succeeds as well.
    answerWith(HttpReply::empty(204));
    EXPECT_EQ(outcomeOf([&] { return user.userLogout(agent); }), "ok");
}

// A null model is reported as an ApiException with code 400, made by the client itself: the server
// sees no connection.
TEST_F(Endpoints, AMissingBodyIsRefusedBeforeAnythingIsSent)
{
    EXPECT_EQ(outcomeOf([&] { return UserApi(client).userLogin(agent, nullptr); }),
              "api 400 Missing required parameter 'userLoginInfo' when calling UserApi->userLogin");
    EXPECT_EQ(outcomeOf([&] { return TrackApi(client).trackEvent(agent, nullptr); }),
              "api 400 Missing required parameter 'trackEvent' when calling TrackApi->trackEvent");
    EXPECT_EQ(server.getConnectionCount(), 0);
}

TEST_F(Endpoints, ABadReplyEndsInItsException)
{
    // Without a content type the reply is not refused for its type, but it ends in a JSON error
    // although "[]" is valid.
    auto untyped = HttpReply::json("[]");
    untyped.headers.clear();
    auto noReason = HttpReply::empty(500);
    noReason.reason = "";

    // Each outcome is a prefix, so where the text comes from a library only the kind of exception
    // is fixed. Statuses up to 399 count as success. The media type is compared with its case,
    // hence the refusal of "Application/JSON", for which the client reports 500 itself. The
    // million brackets are short enough to be accepted but must fail in the parser instead of
    // exhausting the stack, while 17 million spaces exceed the limit on length.
    const std::pair<HttpReply, std::string> cases[] = {
        {HttpReply::json("[]", 399), "ok"},
        {HttpReply::content("[null]", "application/json; charset=utf-8"), "ok"},
        {HttpReply::json("gone", 404), "api 404 error calling findAllRooms: Not Found <gone>"},
        {noReason, "api 500 error calling findAllRooms:  <>"},
        {HttpReply::content("<p>", "text/html"),
         "api 500 error calling findAllRooms: unexpected response type: text/html <<p>>"},
        {HttpReply::content("[]", "Application/JSON"), "api 500 error calling findAllRooms: unexpected response type"},
        {HttpReply::content("[]", "application/json; charset=ebcdic"), "http "},
        {untyped, "json "},
        {HttpReply::json(""), "json "},
        {HttpReply::json(R"([{"id":)"), "json "},
        {HttpReply::json("{}"), "json not an array"},
        {HttpReply::json(std::string(1'000'000, '[')), "json "},
        {HttpReply::json("[]    ").delivered(Delivery::cutShort), "http "},
        {HttpReply::json("[]").delivered(Delivery::drop), "http "},
        {HttpReply::json("[]" + std::string(17'000'000, ' ')), "http The reply is too long"},
    };

    // The output on failure is cut to 20 characters, as some of the bodies are megabytes long.
    for (const auto& [reply, outcome] : cases)
        EXPECT_THAT(outcomeOfListing(reply), StartsWith(outcome)) << reply.body.substr(0, 20);

    // One model from what is no object: nothing can be read, and that is no failure.
    for (const auto* json : {R"([{"title":"a"}])", "{}", "7"})
    {
        answerWith(HttpReply::json(json));
        // A list is stricter: the same "{}" in the cases above ends in "json not an array".
        EXPECT_EQ(model::ModelBase::toJson(NewsApi(client).getNews(agent).get()).serialize(), "{}") << json;
    }
}

TEST_F(Endpoints, AReplyThatNeverEndsTimesOut)
{
    // The limit covers the whole call, so Delivery::trickle must fail like the two stalls. The
    // long body leaves plenty to send when the time is up.
    configuration->setTimeout(std::chrono::milliseconds(300));
    const auto reply = HttpReply::json("[]" + std::string(100'000, ' '));

    for (const auto delivery : {Delivery::stall, Delivery::stallInBody, Delivery::trickle})
        EXPECT_THAT(outcomeOfListing(reply.delivered(delivery)), StartsWith("http "));

    // Now the server doesn't even complete the handshake, and the same limit has to end the call.
    server.setSilent(true);
    EXPECT_THAT(outcomeOfListing(reply), StartsWith("http "));
}

TEST_F(Endpoints, ATaskOutlivesItsEndpointAndClient)
{
    // Atomic because the callback may run on another thread, and declared before the task because
    // the callback refers to it.
    std::atomic<int> statusSeen = 0;
    answerWith(HttpReply::json(R"({"message":"still here"})", 201).delivered(Delivery::stall));

    // The StatusApi and its ApiClient are temporaries, gone at the end of this statement. The
    // stalled reply keeps the task unfinished until then.
    const auto task = StatusApi(std::make_shared<ApiClient>(std::move(configuration),
                                                            [&](auto status, const auto&) { statusSeen = status; }))
                          .statusMessage();
    // The fixture's client holds the other reference to the configuration. Once it is gone, only
    // what the task keeps alive itself can finish the call.
    client.reset();
    EXPECT_TRUE(ostrel::test::waitUntil([&] { return !server.getRequests().empty(); }));
    // Released only after all owners are gone, so the reply is decoded, and the status callback
    // run, without them.
    server.releaseStalls();

    EXPECT_EQ(task.get()->message.get(), "still here");
    EXPECT_EQ(statusSeen, 201);
}

} // namespace
} // namespace org::openapitools::client::api
