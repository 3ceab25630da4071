/*
 * Drives a ContentStatusHandler against a scripted HTTPS backend and checks which requests it
 * makes, what it reports and what it stores. The listener turns each callback into a word, so a
 * test compares a whole run with one line of text. Most tests store an enciphered sign-in, restart
 * the handler so that it loads it, start some work and wait until the handler is idle before
 * reading the words. Tests of overlapping work hold one reply back, act while the request hangs,
 * and then release it.
 */
#include "session/ContentStatusHandler.h"

#include "content/VeridomeDCParserDownloader.h"
#include "storage/Locations.h"
#include "storage/OXJSONFileHandler.h"
#include "tests/session/ScriptedBackend.h"
#include "tests/support/Waiting.h"

#include <filesystem>

namespace ostrel::test
{
namespace
{

using testing::ElementsAre;

/** Writes every report down as a word. */
class Minutes : public ContentStatusListener
{
public:
    // Empties the list as well, so each call gives only what was reported since the one before.
    std::string take()
    {
        const std::scoped_lock guard(lock);
        return std::exchange(words, {}).joinIntoString(" ").toStdString();
    }

private:
    using Files = juce::Array<juce::File>;
    using Ids = juce::Array<juce::int64>;

    // Joins the ids to the word with colons: ids 3 and 5 under "profiles" give "profiles:3:5". The
    // lock is taken only for the list, since callbacks can arrive while the test's thread reads.
    void note(juce::String word, const Ids& ids = {})
    {
        for (const auto id : ids)
            word << ":" << id;

        const std::scoped_lock guard(lock);
        words.add(word);
    }

    void loginCallback(TokensDescription tokens) override { note(tokens.loginSuccessful ? "signedIn" : "signedOut"); }
    void previewsSpacesUpdatedCallback(const Files&, const Ids& ids) override { note("spaces", ids); }
    void previewsHeadphonesUpdatedCallback(const Files&, const Ids& ids) override { note("headphones", ids); }
    void binauralProfilesCallback(const Ids& ids) override { note("profiles", ids); }
    void newsUpdatedCallback() override { note("news"); }
    void startUpRoutineStarted() override { note("started"); }
    void startUpRoutineFinished() override { note("finished"); }
    void softwareUpdateCallback(SoftwareUpdateDescription update) override { note(update.version.toString()); }

    std::mutex lock;
    juce::StringArray words;
};

class Session : public testing::Test
{
protected:
    Session() { answerWell(); }

    // Scripts the replies of a run in which every step succeeds. The table test calls it again
    // before each case to undo the reply that the last case spoilt.
    void answerWell()
    {
        backend.answer("/status", "{}");
        backend.answer("/user/login", R"({"current_user":{"uid":42},"token":"fresh"})");
        backend.answer("/user/loginstatus", R"({"status":1})");
        backend.answer("/user/refresh", R"({"token":"renewed"})");
        backend.answer("/binauralprofiles", R"([{"id":3,"isUserProfile":true}])");
        backend.answer("/rooms", R"([{"id":1,"name":"No pictures"}])");
        backend.answer("/headphoneEmulations", "[]");
        backend.answer("/update/software", R"({"version":"2.1.0"})");
    }

    /** As the processor does it. Gives whether there was a stored sign-in. */
    bool restart()
    {
        // Ends the old handler before the new downloader is built; emplace alone would build the
        // downloader first.
        handler.reset();
        handler.emplace(std::make_shared<VeridomeDCParserDownloader>(), "VST3");
        handler->setListener(&minutes);

        bool found = false;
        handler->loadTokens(found);
        return found;
    }

    // Stores a sign-in that was made the given time ago and lets a new handler load it. The age
    // matters only where the backend cannot be reached.
    void restartSignedIn(juce::RelativeTime age = juce::RelativeTime())
    {
        const TokensDescription tokens{.loginSuccessful = true,
                                       .token = "stored",
                                       .timeStamp = (juce::Time::getCurrentTime() - age).toISO8601(true)};
        ASSERT_TRUE(tokensFile.getParentDirectory().createDirectory());
        ASSERT_TRUE(OXJSONFileHandler::saveEncipheredJSON(tokensFile, tokens.toVar()));
        ASSERT_TRUE(restart());
    }

    // Waits for the routine, the sign-in and the update check alike, so the words cover all three.
    // Downloads are not waited for.
    std::string awaitReports()
    {
        EXPECT_TRUE(waitUntil(
            [this] {
                return !handler->isStartUpRoutineRunning() && !handler->isLoginRunning()
                       && !handler->isCheckForUpdatesRunning();
            }));
        return minutes.take();
    }

    std::string runRoutine()
    {
        EXPECT_TRUE(handler->startStartUpRoutine());
        return awaitReports();
    }

    // Returns while the routine hangs on the given path. Requests are cleared first, so that an
    // earlier one to the same path does not end the wait too soon.
    void startRoutineAndStallAt(const std::string& path, const char* json)
    {
        backend.answer(path, HttpReply::json(json).delivered(Delivery::stall));
        backend.server.clearRequests();
        ASSERT_TRUE(handler->startStartUpRoutine());
        ASSERT_TRUE(waitUntil([&] { return backend.wasAsked(path); }));
    }

    // Reads the file and not the handler's memory, which shows what a later start would find.
    juce::var readStored(const char* key) const
    {
        juce::var stored;
        OXJSONFileHandler::loadEncipheredJSON(tokensFile, stored);
        return stored[key];
    }

    const juce::File tokensFile = getUserDocumentsFolder().getChildFile("OSTREL/Ambirex 2/SignIn/Tokens.json");
    // Members are destroyed in reverse order, so the handler goes first, while the backend and the
    // listener it uses still exist.
    ScriptedBackend backend;
    Minutes minutes;
    std::optional<ContentStatusHandler> handler;
};

TEST_F(Session, TheRoutineAsksAndReportsInOrderAndStoresTheRenewedToken)
{
    // 100 days is far past the offline limit, but with the backend reachable its answer decides.
    restartSignedIn(juce::RelativeTime::days(100));

    EXPECT_EQ(runRoutine(), "started profiles:3 spaces:1 headphones news 2.1.0 finished");
    EXPECT_THAT(backend.getPaths(),
                ElementsAre("/status", "/user/loginstatus", "/user/refresh", "/binauralprofiles", "/rooms",
                            "/headphoneEmulations", "/news", "/compensationsbundle", "/update/software"));
    EXPECT_EQ(backend.getLastRequest().header("Authorization"), "Bearer renewed");

    // The new handler knows only the file. That its sign-in holds offline shows that the time
    // stamp was renewed along with the token.
    restart();
    EXPECT_EQ(handler->getTokens().token, "renewed");
    EXPECT_TRUE(handler->getAPIWrapper()->isLoginStillValidOffline());
}

TEST_F(Session, AFailedStepIsNotReportedAndOnlyARefusedTokenSignsOut)
{
    // A message from the status step ends the routine but keeps the token. A refused or unrenewed
    // token signs out and ends it. A failure in any later step drops only that step's word, and
    // the rest still run.
    const std::tuple<const char*, HttpReply, std::string> cases[] = {
        {"/status", HttpReply::json(R"({"message":"Closed"})"), "started finished"},
        {"/user/loginstatus", HttpReply::json(R"({"status":0})"), "started signedOut finished"},
        {"/user/refresh", HttpReply::json("{}"), "started signedOut finished"},
        {"/binauralprofiles", HttpReply::empty(500), "started spaces:1 headphones news 2.1.0 finished"},
        {"/rooms", HttpReply::json("{}"), "started profiles:3 headphones news 2.1.0 finished"},
        {"/headphoneEmulations", HttpReply::json("[]  ").delivered(Delivery::cutShort),
         "started profiles:3 spaces:1 news 2.1.0 finished"},
        {"/update/software", HttpReply::empty(404), "started profiles:3 spaces:1 headphones news finished"},
    };

    for (const auto& [path, reply, reports] : cases)
    {
        answerWell();
        backend.answer(path, reply);
        restartSignedIn();

        EXPECT_EQ(runRoutine(), reports) << path;
        EXPECT_EQ(handler->getAPIWrapper()->hasToken(), reports.find("signedOut") == std::string::npos) << path;
        // Even a sign-out by the routine leaves the stored file in place; only the user's own
        // logout deletes it.
        EXPECT_TRUE(tokensFile.existsAsFile());
    }
}

TEST_F(Session, OfflineTheSignInIsJudgedByItsAge)
{
    // Both a host that refuses connections and an empty host count as offline.
    for (const auto& host : {findDeadAddress(), std::string()})
    {
        setVariable("AMBIREX_BACKEND_HOST", host);
        // The limit is 28 days, or 672 hours. 671 leaves an hour for the test to run in, and 672
        // is already too old.
        restartSignedIn(juce::RelativeTime::hours(671));
        EXPECT_EQ(runRoutine(), "started finished");

        restartSignedIn(juce::RelativeTime::hours(672));
        EXPECT_EQ(runRoutine(), "started signedOut finished");
        EXPECT_FALSE(handler->getAPIWrapper()->hasToken());
    }
}

TEST_F(Session, OnlyASuccessfulSignInIsStoredAndOnlyItsOwnerCanReadIt)
{
    // Valid JSON that is not enciphered does not count as a stored sign-in.
    ASSERT_TRUE(tokensFile.create() && tokensFile.replaceWithText(R"({"token":"not enciphered"})"));
    EXPECT_FALSE(restart());
    EXPECT_EQ(runRoutine(), "started signedOut finished");

    handler->login("user", "right");
    EXPECT_EQ(awaitReports(), "signedIn");
    EXPECT_EQ(readStored("token"), "fresh");
    EXPECT_EQ(readStored("user_id"), juce::var(42));

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(toPath(tokensFile)).permissions(), perms::owner_read | perms::owner_write);

    backend.answer("/user/login", HttpReply::empty(401));
    handler->login("user", "wrong");
    EXPECT_EQ(awaitReports(), "signedOut");
    // The failed attempt ends the sign-in in memory, but the file still holds the last one that
    // succeeded.
    EXPECT_EQ(readStored("token"), "fresh");
}

TEST_F(Session, SigningOutWaitsForNobodyAndEndsTheRoutine)
{
    restartSignedIn();
    backend.answer("/user/logout", HttpReply::empty(204).delivered(Delivery::stall));
    startRoutineAndStallAt("/user/refresh", R"({"token":"too late"})");

    EXPECT_TRUE(handler->logout());
    // The file is gone as soon as logout returns, although the backend has not answered yet.
    EXPECT_FALSE(tokensFile.exists());
    ASSERT_TRUE(waitUntil([this] { return backend.wasAsked("/user/logout"); }));
    // The request still carries the token that the handler has already dropped.
    EXPECT_EQ(backend.getLastRequest().header("Authorization"), "Bearer stored");

    backend.server.releaseStalls();
    // The token that arrives late is neither taken nor stored, and the routine ends without the
    // remaining steps.
    EXPECT_EQ(awaitReports(), "started finished");
    EXPECT_FALSE(tokensFile.exists() || handler->getAPIWrapper()->hasToken());
}

TEST_F(Session, ASignInMadeWhileTheOldOneIsRefusedStays)
{
    restartSignedIn();
    startRoutineAndStallAt("/user/loginstatus", R"({"status":0})");
    // Only one routine runs at a time.
    EXPECT_FALSE(handler->startStartUpRoutine());

    handler->login("user", "password");
    // The new sign-in must be complete before the refusal of the old token is let through, or the
    // test would not cover this order.
    ASSERT_TRUE(waitUntil([this] { return !handler->isLoginRunning(); }));
    backend.server.releaseStalls();

    // The refusal concerns a token no longer in use, so there is no "signedOut", and the routine
    // ends early.
    EXPECT_EQ(awaitReports(), "started signedIn finished");
    EXPECT_EQ(handler->getTokens().token, "fresh");
}

TEST_F(Session, AnUpdateCheckOfTheUserRunsBesideThatOfTheRoutine)
{
    restartSignedIn();
    startRoutineAndStallAt("/update/software", R"({"version":"2.1.0"})");

    EXPECT_TRUE(handler->startCheckForUpdates());
    // The user's check is independent of the routine's, but there can be only one of its own kind.
    EXPECT_FALSE(handler->startCheckForUpdates());
    ASSERT_TRUE(waitUntil([this] { return std::ranges::count(backend.getPaths(), "/update/software") == 2; }));

    backend.server.releaseStalls();
    const auto reports = juce::StringArray::fromTokens(awaitReports(), false);
    EXPECT_EQ(reports.indexOf("started"), 0);
    // A full routine gives seven words, and the user's check adds a second version. Which check
    // reports first is open, so the versions are counted and not placed.
    EXPECT_EQ(reports.size(), 8);
    EXPECT_EQ(std::ranges::count(reports, juce::String("2.1.0")), 2);

    // Nobody to tell: the question is still asked.
    handler->removeListener();
    backend.server.clearRequests();
    EXPECT_TRUE(handler->startCheckForUpdates());
    EXPECT_TRUE(waitUntil([this] { return backend.wasAsked("/update/software"); }));
    backend.server.releaseStalls();
    EXPECT_EQ(awaitReports(), "");
}

TEST_F(Session, ADownloadStartsInTheBackgroundAndARefusalCanBeCollected)
{
    restartSignedIn();
    backend.answer("/rooms/id/7/download", HttpReply::empty(404).delivered(Delivery::stall));

    handler->startDownload(7, eDCType::Spaces, SpaceContentDescription{});
    ASSERT_TRUE(waitUntil([this] { return backend.wasAsked("/rooms/id/7/download"); }));
    EXPECT_TRUE(handler->isDownloadStarting(7));

    backend.server.releaseStalls();
    ASSERT_TRUE(waitUntil([this] { return !handler->isDownloadStarting(7); }));
    const auto refused = handler->takeRefusedDownloads();
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_EQ(refused[0].id, 7);
    EXPECT_EQ(refused[0].errors[0], "Wrong download URL by backend!");
    // Taking the refusals also removes them.
    EXPECT_TRUE(handler->takeRefusedDownloads().empty());
}

TEST_F(Session, DestructionCancelsWhatWaitsAndReportsNothing)
{
    restartSignedIn();
    startRoutineAndStallAt("/rooms", "[]");
    // Drops the words from before the stall, so that the last check sees only what destruction
    // might report.
    minutes.take();

    backend.server.setSilent(true);
    EXPECT_TRUE(handler->login("user", "password"));
    EXPECT_FALSE(handler->login("user", "password"));
    EXPECT_TRUE(handler->startCheckForUpdates());
    handler->startDownload(7, eDCType::Spaces, SpaceContentDescription{});
    // One connection each for the stalled routine, the sign-in, the update check and the download.
    ASSERT_TRUE(waitUntil([this] { return backend.server.getOpenConnectionCount() == 4; }));

    // Well inside the client's time-out, which would otherwise end the requests too.
    const std::jthread destroyer([this] { handler.reset(); });
    // The handler is destroyed on a thread of its own, so that this wait can fail after 20 seconds
    // instead of hanging with it.
    EXPECT_TRUE(waitUntil([this] { return backend.server.getOpenConnectionCount() == 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(minutes.take(), "");
    // The refresh came before the stall at "/rooms", so its token was already stored.
    EXPECT_EQ(readStored("token"), "renewed");
}

} // namespace
} // namespace ostrel::test
