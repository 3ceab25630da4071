#include "tools/backend/BackendStandIn.h"
#include "content/download/CurlRequest.h"
#include "storage/Json.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>
#include <juce_cryptography/juce_cryptography.h>

// The end-to-end tests of the session show that the product accepts what the stand-in says. These show that the
// stand-in refuses what a backend would, without which those tests would prove little.
namespace ostrel::test
{
namespace
{

using namespace tools;

// The transfer's result and the HTTP status are independent: a reply that is cut short has status
// 200 and still fails, and one that never comes has status 0.
struct Answer
{
    CURLcode result;
    int status;
    std::string body;

    juce::var json() const
    {
        // The stand-in's replies are the test's own text, with keys that the product does not keep.
        return juce::JSON::parse(juce::String(body));
    }
};

class StandIn : public testing::Test
{
protected:
    StandIn() { backend.useInThisProcess(getSandboxFolder()); }

    /** A GET, or a POST when there is a body. */
    Answer ask(const juce::String& pathOrUrl, const juce::String& token = {}, const char* body = nullptr) const
    {
        // libcurl keeps only a pointer to this list, so it has to outlive the transfer. It is
        // declared before the request and is therefore freed after it.
        std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
            curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/json"),
                              ("Authorization: Bearer " + token).toRawUTF8()),
            curl_slist_free_all);
        CurlRequest request;
        curl_easy_setopt(request.getHandle(), CURLOPT_HTTPHEADER, headers.get());
        // An empty body is still a POST, as in signing out; only a null pointer leaves the request
        // a GET. The text is not copied and must stay valid until the transfer has ended.
        if (body != nullptr)
            curl_easy_setopt(request.getHandle(), CURLOPT_POSTFIELDS, body);

        std::string reply;
        // A path is taken to lie below the API's root; a full URL, such as a package's link, is
        // used as it stands.
        const auto url =
            (pathOrUrl.startsWith("/") ? juce::String(backend.getUrl("/api/v5/ambirex")) + pathOrUrl : pathOrUrl)
                .toStdString();
        const auto result = request.perform(
            url, [&](std::string_view bytes) { return !reply.append(bytes).empty(); }, [] { return false; });
        return {result, request.getStatus(), reply};
    }

    // The token is empty if signing in failed, because a missing JSON property reads as an empty
    // string.
    juce::String signIn() const
    {
        return ask("/user/login", {}, R"({"password":"open ears","username":"listener@ostrel.example"})")
            .json()["token"];
    }

    BackendStandIn backend;
};

TEST_F(StandIn, ChecksPasswordsAndTokens)
{
    EXPECT_EQ(ask("/user/login", {}, R"({"password":"open eyes","username":"listener@ostrel.example"})").status, 401);
    EXPECT_EQ(ask("/user/login", {}, R"({"password":"open ears","username":"somebody"})").status, 401);
    EXPECT_EQ(ask("/user/login", {}, "password=open ears").status, 400);

    // Asks in two ways that must agree: a listing that needs a valid token, and the login status,
    // which reports an invalid one in its body.
    const auto isAccepted = [&](const juce::String& token)
    {
        const auto listed = ask("/rooms", token).status == 200;
        EXPECT_EQ(ask("/user/loginstatus", token).body, listed ? R"({"status": 1})" : R"({"status": 0})");
        return listed;
    };
    // Refreshing adds a token and leaves the old one valid, so two are in use until the sign-out,
    // which ends only the one it is sent with.
    const auto first = signIn();
    const juce::String refreshed = ask("/user/refresh", first, "{}").json()["token"];
    EXPECT_NE(refreshed, first);
    EXPECT_TRUE(isAccepted(first) && isAccepted(refreshed));
    EXPECT_FALSE(isAccepted("") || isAccepted("x" + first));

    EXPECT_EQ(ask("/user/logout", refreshed, "").status, 204);
    EXPECT_FALSE(isAccepted(refreshed));

    backend.revokeTokens();
    EXPECT_FALSE(isAccepted(first));
    // Revoking ends the tokens given out so far, not the right to sign in again.
    EXPECT_TRUE(isAccepted(signIn()));
}

TEST_F(StandIn, ServesTheVersionThatItLists)
{
    const auto token = signIn();
    // Goes the whole way of a download: the listed version, the link, the checksum of the package
    // and the version written inside it. Each version is unpacked into a folder of its own, so the
    // files of both can be compared afterwards.
    const auto fetchResponse = [&](int version)
    {
        const auto listing = ask("/headphoneEmulations", token).json();
        EXPECT_EQ(static_cast<int>(listing[listing.size() - 1]["version"]), version);

        const auto link = ask("/headphoneEmulations/id/2012/download", token).json();
        const auto package = ask(link["zipFileLink"]).body;
        EXPECT_EQ(juce::MD5(package.data(), package.size()).toHexString(), link["zipFileMD5"].toString());

        // The stream reads the package's bytes in place, so the string has to live as long as the
        // archive.
        juce::ZipFile zip(new juce::MemoryInputStream(package.data(), package.size(), false), true);
        const auto folder = getSandboxFolder().getChildFile(juce::String(version));
        EXPECT_TRUE(zip.uncompressTo(folder).wasOk());
        EXPECT_THAT(folder.getChildFile("BrightInEar/Description.json").loadFileAsString().toStdString(),
                    testing::HasSubstr("\"Version\": " + std::to_string(version)));
        return folder.getChildFile("BrightInEar/BrightInEar_48000.wav");
    };

    const auto before = fetchResponse(1);
    backend.bumpVersion(StandInIds::chosenHeadphones);
    EXPECT_FALSE(fetchResponse(2).hasIdenticalContentTo(before));

    backend.setListed(StandInIds::chosenHeadphones, false);
    EXPECT_EQ(ask("/headphoneEmulations", token).json().size(), 4);
    EXPECT_EQ(ask("/headphoneEmulations/id/1001/download", token).status, 404);
}

TEST_F(StandIn, SpoilsOnlyTheStepThatItIsTold)
{
    const auto right = ask("/status");
    // The fault, whether the transfer completes, and the status. A web page and garbage arrive
    // whole with status 200, so only their bodies give them away.
    for (const auto& [fault, arrives, status] : {std::tuple{Fault::serverError, true, 500},
                                                 {Fault::webPage, true, 200},
                                                 {Fault::garbage, true, 200},
                                                 {Fault::drop, false, 0},
                                                 {Fault::cutShort, false, 200}})
    {
        SCOPED_TRACE(getName(fault));
        backend.setFault(Step::status, fault);
        const auto spoilt = ask("/status");
        EXPECT_EQ(spoilt.result == CURLE_OK, arrives);
        EXPECT_EQ(spoilt.status, status);
        EXPECT_NE(spoilt.body, right.body);
        // Another step must go on answering properly while the fault is set.
        EXPECT_EQ(ask("/update/software").json()["version"].toString(), "2.1.0");
    }

    backend.clearFaults();
    backend.vanish();
    EXPECT_EQ(ask("/status").result, CURLE_COULDNT_CONNECT);
    backend.reappear();
    EXPECT_EQ(ask("/status").body, right.body);
    EXPECT_EQ(backend.getRequests(Step::status).size(), 7u);
}

TEST_F(StandIn, RecordsOnlyTheEventsOfItsProject)
{
    const auto track = [&](const juce::String& token)
    {
        // The JSON travels inside the query, so its quotes, braces and separators have to be
        // escaped. The full URL is needed because this address lies outside the API's root.
        const auto data = R"({"event":"login","properties":{"token":")" + token + R"(","user_id":"4711"}})";
        return static_cast<int>(
            ask(juce::String(backend.getUrl("/track?data=")) + juce::URL::addEscapeChars(data, true) + "&verbose=1")
                .json()["status"]);
    };
    EXPECT_EQ(track("another"), 0);
    EXPECT_EQ(track(BackendStandIn::analyticsToken), 1);

    // Only the second event may be there: the first was answered with 0 and must leave no trace.
    const auto events = backend.getEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name + " " + events[0].properties["user_id"].toString(), "login 4711");
}

TEST(StandInProgram, ServesForAsLongAsItsCommandRuns)
{
    // The folder's name holds a space, which has to survive the way through the program into the
    // command's environment.
    const auto documents = getSandboxFolder().getChildFile("own documents").getFullPathName();
    Process program({getBuildFolder().getChildFile("tools/backend/ambirex_backend_stand_in").getFullPathName(),
                     "--maintenance", "Back soon", documents, "sh", "-c",
                     R"(echo "at $AMBIREX_BACKEND_HOST in $AMBIREX_DOCUMENTS_FOLDER."; exec sleep 600)"});
    ASSERT_TRUE(waitUntil([&] { return program.getOutput().contains("in " + documents + "."); }))
        << program.getOutput();

    setVariable("SSL_CERT_FILE", documents + "/stand-in.pem");
    // The host is the word between "at" and the next space in the line that the command printed.
    const auto host =
        program.getOutput().fromLastOccurrenceOf("\nat ", false, false).upToFirstOccurrenceOf(" ", false, false);
    std::string reply;
    CurlRequest().perform(
        "https://" + host.toStdString() + "/api/v5/ambirex/status",
        [&](std::string_view bytes) { return !reply.append(bytes).empty(); }, [] { return false; });
    EXPECT_THAT(reply, testing::HasSubstr(R"("message": "Back soon")"));

    // The sleeping command would run for ten minutes, so the signal has to end the program early,
    // with 128 + 15 = 143.
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 128 + SIGTERM);
}

} // namespace
} // namespace ostrel::test
