/*
 * Tests the client's transport below the endpoint classes: encoding of queries and forms,
 * certificates, redirects, cancellation and use of threads. Calls go straight to callApi(), and a
 * real HTTPS server records what reached it. Failures are compared as the short strings that
 * outcomeOf() makes of them. Counts of connections and requests show what was never sent, which a
 * failed call alone would not prove.
 */
#include "api/body/JsonBody.h"
#include "tests/api/ClientFixture.h"
#include "tests/support/ResourceUse.h"

#include <sstream>

namespace org::openapitools::client::api
{
namespace
{

using ostrel::test::countThreads;
using ostrel::test::waitUntil;
using testing::HasSubstr;
using testing::StartsWith;

class Transport : public ClientFixture
{
protected:
    pplx::task<web::http::http_response> get(const Text& path = "/status") const
    {
        return client->callApi(path, "GET", {}, nullptr, configuration->getDefaultHeaders(), {}, {}, "");
    }

    std::string outcomeOfGet() const
    {
        return outcomeOf([this] { return get(); });
    }

    // Takes the body, the form and the files together, so that a test can also pass combinations
    // that the client has to refuse.
    std::string post(const std::shared_ptr<model::IHttpBody>& body, const Parameters& form,
                     const ApiClient::Files& files, const Text& contentType) const
    {
        return outcomeOf([&] { return client->callApi("/form", "POST", {}, body, {}, form, files, contentType); });
    }

    static HttpReply redirectTo(const std::string& location, int status = 302)
    {
        auto reply = HttpReply::empty(status);
        reply.headers["Location"] = location;
        return reply;
    }
};

TEST_F(Transport, EncodesTheQueryAndKeepsAUserAgentOfAnyCase)
{
    // The parameters go out sorted by name, b before q, and a space becomes %20, not a plus sign.
    // The caller's lower-case "user-agent" must keep the configured agent out.
    client->callApi("/a", "DELETE", {{"q", "ü &="}, {"b", "1"}}, nullptr, {{"user-agent", "mine"}}, {}, {}, "").wait();

    EXPECT_EQ(lastRequest().method, "DELETE");
    EXPECT_EQ(lastRequest().path, "/api/v5/ambirex/a");
    EXPECT_EQ(lastRequest().query, "b=1&q=%C3%BC%20%26%3D");
    EXPECT_EQ(lastRequest().header("User-Agent"), "mine");
}

TEST_F(Transport, SendsFormsInThreeEncodingsAndRefusesContradictions)
{
    const Parameters form{{"a", "1 2"}, {"b", "é"}};
    // The part is named after its key in the map below, "take"; the name "ignored" must not show
    // up in the request.
    const auto file = std::make_shared<model::HttpContent>(
        model::HttpContent{"form-data", "ignored", "r.wav", "audio/wav", std::make_shared<std::istringstream>("RIFF")});
    const ApiClient::Files files{{"take", file}};
    const auto body = std::make_shared<model::JsonBody>(web::json::value::object());

    EXPECT_EQ(post(body, form, {}, "application/json"), "api 400 Cannot have body and form params");
    EXPECT_EQ(post(body, {}, files, "multipart/form-data"), "api 400 Cannot have body and file params");
    // The content type has to be exactly multipart/form-data. One that brings its own boundary is
    // refused, since the client picks the boundary itself.
    EXPECT_EQ(post(nullptr, {}, files, "multipart/form-data; boundary=x"),
              "api 400 Operations with file parameters must be called with multipart/form-data");
    // The three contradictions above are found before a connection is opened.
    EXPECT_EQ(server.getConnectionCount(), 0);

    ASSERT_EQ(post(nullptr, form, {}, "application/json"), "ok");
    EXPECT_EQ(lastRequest().header("Content-Type"), "application/json");
    EXPECT_EQ(lastRequest().body, R"({"a":"1 2","b":"é"})");

    // A type that is neither JSON nor multipart is replaced: the form goes out URL-encoded under
    // the matching header.
    ASSERT_EQ(post(nullptr, form, {}, "text/plain"), "ok");
    EXPECT_EQ(lastRequest().header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(lastRequest().body, "a=1%202&b=%C3%A9");

    ASSERT_EQ(post(nullptr, {{"a", "1"}}, files, "multipart/form-data"), "ok");
    const auto type = lastRequest().header("Content-Type").value_or("");
    ASSERT_THAT(type, StartsWith("multipart/form-data; boundary="));
    // The boundary differs from call to call, so the expected body is built from the one in the
    // header. Each delimiter starts with a line break, the first one included, so the body begins
    // with an empty line.
    const auto delimiter = "\r\n--" + type.substr(type.find('=') + 1);
    EXPECT_EQ(lastRequest().body, delimiter + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1" + delimiter
                                      + "\r\nContent-Disposition: form-data; name=\"take\"; filename=\"r.wav\"\r\n"
                                        "Content-Type: audio/wav\r\n\r\nRIFF"
                                      + delimiter + "--\r\n");
}

TEST_F(Transport, TellsNothingToAServerWithAnUnknownCertificateOrAnotherName)
{
    // Trusting a fresh certificate in place of the server's own makes the server unknown to the
    // client.
    trust(Certificate());
    EXPECT_THAT(outcomeOfGet(), StartsWith("http "));
    EXPECT_TRUE(server.getRequests().empty());

    const Certificate forAnotherHost("DNS:backend.ostrel.example");
    const HttpsServer impostor([](const HttpRequest&) { return HttpReply::json("{}"); }, forAnotherHost);
    // This certificate is trusted but issued for another host name, so only the check of the name
    // can stop the request.
    trust(forAnotherHost);
    configuration->setBaseUrl(impostor.getUrl());

    const auto outcome = outcomeOfGet();
    EXPECT_THAT(outcome, StartsWith("http "));
    EXPECT_THAT(outcome, testing::Not(HasSubstr("secret")));
    // The client did connect, so it was the handshake that failed, before any request with the
    // token was sent.
    EXPECT_EQ(impostor.getConnectionCount(), 1);
    EXPECT_TRUE(impostor.getRequests().empty());
}

TEST_F(Transport, FollowsRedirectsButKeepsTheTokenAtHome)
{
    const HttpsServer elsewhere([](const HttpRequest&) { return HttpReply::empty(204); });
    // The chain is /status, then /moved on the same server, then /there on the other one. A
    // Location without a host replaces the whole path, so /moved comes without the base path.
    server.setHandler([&](const HttpRequest& request)
                      { return redirectTo(request.path == "/moved" ? elsewhere.getUrl("/there?x=1") : "/moved"); });

    EXPECT_EQ(get().get().status_code(), 204);
    EXPECT_EQ(lastRequest().path, "/moved");
    EXPECT_EQ(lastRequest().header("Authorization"), "Bearer secret-token");

    const auto arrived = elsewhere.getRequests().at(0);
    EXPECT_EQ(arrived.path + "?" + arrived.query, "/there?x=1");
    EXPECT_EQ(arrived.header("Authorization"), std::nullopt);
    EXPECT_EQ(arrived.header("Host"), elsewhere.getHostAndPort());

    // A 307 asks for the same method and body again, which would hand the password to another
    // host. The next redirect leads to plain HTTP. The connection count below stays at 1, so
    // neither was followed.
    answerWith(redirectTo(elsewhere.getUrl("/login"), 307));
    post(nullptr, {{"password", "secret"}}, {}, "application/json");
    answerWith(redirectTo("http://" + elsewhere.getHostAndPort()));
    EXPECT_EQ(get().get().status_code(), 302);
    EXPECT_EQ(elsewhere.getConnectionCount(), 1);

    server.clearRequests();
    answerWith(redirectTo("/again"));
    EXPECT_EQ(get().get().status_code(), 302);
    // The first request and ten redirects make 11. After that the client gives up and returns the
    // last 302 as the reply instead of throwing.
    EXPECT_EQ(server.getRequests().size(), 11U);
}

TEST_F(Transport, CancellingEndsRequestsAtEveryStageAndClosesTheirConnections)
{
    // With a limit this long, only the cancellation can end the requests within the test.
    configuration->setTimeout(std::chrono::hours(1));
    server.setHandler(
        [](const HttpRequest& request) {
            return HttpReply::json("{}").delivered(request.path.ends_with("head") ? Delivery::stall
                                                                                  : Delivery::stallInBody);
        });

    // One request waits for the head of its reply and one for the rest of the body. The third,
    // sent once the server is silent, gets a connection but no handshake.
    std::vector tasks{get("/head"), get("/body")};
    EXPECT_TRUE(waitUntil([&] { return server.getRequests().size() == 2; }));
    server.setSilent(true);
    tasks.push_back(get("/handshake"));
    EXPECT_TRUE(waitUntil([&] { return server.getConnectionCount() == 3; }));

    client->cancelRequests();
    // Cancelling is final for this client: a request made afterwards fails in the same way and
    // opens no connection, so the count stays at 3.
    tasks.push_back(get("/late"));

    for (const auto& task : tasks)
        EXPECT_EQ(outcomeOf([&] { return task; }), "http The request was cancelled");

    EXPECT_TRUE(waitUntil([&] { return server.getOpenConnectionCount() == 0; }));
    EXPECT_EQ(server.getConnectionCount(), 3);

    // The pool's one thread still serves another client. What the cancelled requests left on the pool runs without
    // waiting for anything, while this reply waits for the server several times over, so the pool has run it by then
    // and does not drop it unrun as the process ends, which the leak sanitizer would report.
    server.setSilent(false);
    answerWith(HttpReply::json("{}"));
    // Shares the configuration of the cancelled client, which shows that the cancelled state
    // belongs to the client and not to the configuration.
    const ApiClient another(configuration);
    EXPECT_EQ(outcomeOf([&] { return another.callApi("/after", "GET", {}, nullptr, {}, {}, {}, ""); }), "ok");
}

TEST_F(Transport, ManyRequestsAtOnceShareAFewThreads)
{
    std::vector<pplx::task<web::http::http_response>> tasks(20);
    // All 20 requests are started before the first one is waited for, so a thread for each of them
    // would break the limit below.
    std::ranges::generate(tasks, [this] { return get(); });

    for (const auto& task : tasks)
        EXPECT_EQ(task.get().status_code(), 200);

    EXPECT_TRUE(waitUntil([] { return countThreads() < 10; })) << countThreads();
}

} // namespace
} // namespace org::openapitools::client::api
