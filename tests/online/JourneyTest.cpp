#include "session/StoredSignIn.h"
#include "storage/Locations.h"
#include "storage/OXJSONFileHandler.h"
#include "tests/online/product/OnlineProduct.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

using tools::BackendStandIn;
using tools::Step;
namespace Ids = tools::StandInIds;

// The two bounds leave a gap on purpose: an error of -50 dB is neither the same sound nor another
// one, and fails both kinds of check.
constexpr double sameSoundDb = -80.0;
constexpr double otherSoundDb = -20.0;

// The base class leaves the processor null, so the constructor's restart is what gives each test a
// processor to work with.
class Journey : public testing::Test, protected OnlineProduct
{
protected:
    Journey()
    {
        // The stand-in takes seconds to make a room's package.
        backend.setAutoDownload(Ids::automaticSpace, false);
        // Comes after the backend is set up, because the start-up routine already talks to it.
        restart();
    }

    // Also serves as a condition, since a count of zero reads as false.
    int countEvents(const juce::String& name) const
    {
        return static_cast<int>(std::ranges::count(backend.getEvents(), name, &BackendStandIn::Event::name));
    }

    // Rewrites only the time stamp in the stored sign-in, which must exist. The running processor
    // is not told, so a restart has to follow. A failed assertion leaves this helper but not the
    // test that called it.
    static void ageStoredSignIn(juce::RelativeTime age)
    {
        auto tokens = StoredSignIn::read().value();
        tokens.timeStamp = (juce::Time::getCurrentTime() - age).toISO8601(true);
        ASSERT_TRUE(OXJSONFileHandler::saveEncipheredJSON(StoredSignIn::getFile(), tokens.toVar()));
    }
};

TEST_F(Journey, SigningInBringsPreviewsDownloadsNewsBundleAndUpdateAndARestartKeepsThem)
{
    // Undoes the fixture's setting before the sign-in, so that this room's package comes along
    // without being asked for.
    backend.setAutoDownload(Ids::automaticSpace, true);
    signIn("a guess");
    EXPECT_FALSE(isSignedIn());
    EXPECT_EQ(getLibrary().getSpace(Ids::chosenSpace), nullptr);

    signIn();
    // The sign-in has settled by now, but settling asks only about the sign-in, the routine and
    // the downloads, not whether the bundle's content has reached the library.
    ASSERT_TRUE(pumpUntil([this] { return getLibrary().getCompensation(Ids::extraCompensation) != nullptr; }));

    // The body ends with a restart, so the second pass puts the same questions to a processor that
    // found everything on disk.
    for (const auto* when : {"after the sign-in", "after a restart"})
    {
        SCOPED_TRACE(when);
        // Fetched anew in each pass, because the restart below destroys the processor that the
        // library was got from.
        const auto& library = getLibrary();
        EXPECT_TRUE(isSignedIn());
        ASSERT_THAT(library.getAllSpaces(), testing::SizeIs(8));
        ASSERT_THAT(library.getAllHeadphones(), testing::SizeIs(5));
        EXPECT_TRUE(library.getSpace(Ids::automaticSpace)->isPlayable());
        EXPECT_TRUE(library.getSpace(Ids::chosenSpace)->isPreview());
        EXPECT_TRUE(library.getHeadphones(Ids::automaticHeadphones)->description.isPlayable());
        EXPECT_TRUE(library.getHeadphones(Ids::chosenHeadphones)->description.isPreview());
        EXPECT_NE(library.getBinauralProfile(Ids::userProfile), nullptr);
        EXPECT_NE(library.getCompensation(Ids::extraCompensation), nullptr);
        EXPECT_EQ(library.getNews().value().Title, "Three new spaces");
        EXPECT_FALSE(library.getNews().value().WasRead);
        EXPECT_EQ(processor->getSettings().get().newUpdateVersion, "2.1.0");

        // The token may go to the API only: a request to another path must carry no authorisation.
        // In the second pass this covers just the requests of the restart.
        for (const auto& request : backend.getRequests())
            EXPECT_TRUE(request.path.starts_with("/api/") || !request.header("Authorization")) << request.path;

        // Cleared before the restart, so that the check below sees the requests of that restart
        // alone. Lists may be asked for again, but pictures and packages that are already stored
        // may not.
        backend.clearRecords();
        restart();

        for (const auto step : {Step::picture, Step::spacePackage, Step::headphonesPackage, Step::bundlePackage})
            EXPECT_THAT(backend.getRequests(step), testing::IsEmpty()) << getName(step);
    }

    // The mark has to outlast a synchronisation that brings the same news, while a new version of
    // that news counts as unread again.
    processor->markNewsRead();
    synchronise();
    EXPECT_TRUE(getLibrary().getNews().value().WasRead);

    backend.bumpVersion(Ids::news);
    synchronise();
    EXPECT_FALSE(getLibrary().getNews().value().WasRead);
}

TEST_F(Journey, AChosenRoomIsHeardAndThenItsNextVersionUntilItIsWithdrawn)
{
    // Taken before the sign-in, as the measure for what the download and the selection change.
    const auto factoryRoom = listen();
    signIn();
    downloadSpace(Ids::chosenSpace);
    ASSERT_TRUE(getLibrary().getSpace(Ids::chosenSpace)->isPlayable());
    // A download alone changes nothing that is heard; only the selection below does.
    EXPECT_LT(getErrorDb(listen(), factoryRoom), sameSoundDb);

    processor->selectEnvironment(Ids::chosenSpace);
    const auto firstVersion = listen();
    EXPECT_GT(getErrorDb(firstVersion, factoryRoom), otherSoundDb);

    // While the successor is on its way, the old version plays on.
    backend.bumpVersion(Ids::chosenSpace);
    // The fault is set before the routine starts, and the records are cleared so that the wait
    // below cannot be satisfied by a package request from the earlier download.
    backend.setFault(Step::spacePackage, tools::Fault::stallInBody);
    backend.clearRecords();
    // Started directly, since synchronise would also settle, and that waits for the very download
    // that is being held up here.
    processor->startStartUpRoutine();
    awaitRequest(Step::spacePackage);
    EXPECT_LT(getErrorDb(listen(), firstVersion), sameSoundDb);

    backend.clearFaults();
    settle();
    EXPECT_EQ(getLibrary().getSpace(Ids::chosenSpace)->Version, 2);
    // Settling does not ask whether the processor plays the new version yet, so the sound is
    // rendered again and again until it differs.
    ASSERT_TRUE(pumpUntil([&] { return getErrorDb(listen(), firstVersion) > otherSoundDb; }));
    const auto secondVersion = listen();

    restart();
    // The new processor was given no saved state, so the room has to be selected again.
    processor->selectEnvironment(Ids::chosenSpace);
    EXPECT_LT(getErrorDb(listen(), secondVersion), sameSoundDb);

    // Seen to exist first, so that its absence after the withdrawal means that it was deleted.
    const auto folder = getUserRootFolder().getChildFile("Spaces/1012_Loft");
    EXPECT_TRUE(folder.isDirectory());
    backend.setListed(Ids::chosenSpace, false);
    synchronise();
    EXPECT_EQ(getLibrary().getSpace(Ids::chosenSpace), nullptr);
    EXPECT_FALSE(folder.exists());
}

TEST_F(Journey, ASignInLastsTwentyEightDaysOfflineAndEndsWhenItIsRevokedOrGivenUp)
{
    signIn();
    backend.vanish();
    synchronise();
    EXPECT_TRUE(processor->getStartUpState().offline);
    EXPECT_TRUE(isSignedIn());

    // Twenty-eight days are 28 x 24 = 672 hours. At 671 an hour is left; at 672 the limit is
    // reached, and the restart adds a little more.
    ageStoredSignIn(juce::RelativeTime::hours(671));
    restart();
    EXPECT_TRUE(isSignedIn());

    ageStoredSignIn(juce::RelativeTime::hours(672));
    restart();
    EXPECT_FALSE(isSignedIn());
    // The end of the sign-in takes no downloaded content away.
    EXPECT_TRUE(getLibrary().getHeadphones(Ids::automaticHeadphones)->description.isPlayable());

    backend.reappear();
    // No password is given here, so the stored sign-in must have outlived its offline limit for
    // the backend to renew it.
    restart();
    EXPECT_TRUE(isSignedIn());

    // While the maintenance message stands, the revoked tokens do not end the sign-in. The next
    // synchronisation without a message does.
    backend.revokeTokens();
    backend.setMaintenanceMessage("Back at noon");
    synchronise();
    EXPECT_THAT(processor->getStartUpState(), testing::FieldsAre(false, false, true, "Back at noon"));
    EXPECT_TRUE(isSignedIn());

    backend.setMaintenanceMessage("");
    synchronise();
    EXPECT_FALSE(isSignedIn());

    signIn();
    // Copied before the logout, because the request must carry the token of the session that it
    // ends.
    const auto token = getSession().getTokens().token.toStdString();
    getSession().logout();
    awaitRequest(Step::logout);
    EXPECT_EQ(backend.getRequests(Step::logout).at(0).header("Authorization"), "Bearer " + token);

    restart();
    EXPECT_FALSE(isSignedIn() || StoredSignIn::getFile().exists());
}

TEST_F(Journey, EventsLeaveOnlyWhileUsageDataAreOn)
{
    // Shows first that events do arrive, without which the empty list at the end would prove
    // nothing.
    signIn();
    processor->selectHeadphoneEmulation(Ids::automaticHeadphones);
    getSession().logout();
    ASSERT_TRUE(
        pumpUntil([this] { return countEvents("login") && countEvents("select_content") && countEvents("logout"); }));

    // Ending a processor waits for its events, so none can be counted on the wrong side.
    processor->setSendUsageData(false);
    // The setting has to survive this restart. Clearing afterwards drops the events of the first
    // half.
    restart();
    backend.clearRecords();
    signIn();
    processor->selectHeadphoneEmulation(Ids::automaticHeadphones);
    getSession().logout();
    processor.reset();
    EXPECT_THAT(backend.getRequests(Step::event), testing::IsEmpty());
}

TEST_F(Journey, WithoutABackendNoConnectionIsOpened)
{
    // Leaves a stored sign-in and a library with a preview behind, so that the later steps have
    // something to act on.
    signIn();
    processor.reset();
    // Stands in for a resolver and counts connections, so that a probe would show even though it
    // never reaches the backend.
    const tools::HttpsServer resolver({});
    setVariable("AMBIREX_BACKEND_HOST", std::nullopt);
    setVariable("AMBIREX_ANALYTICS_HOST", std::nullopt);
    setVariable("AMBIREX_RESOLVERS", resolver.getHostAndPort());
    backend.clearRecords();

    restart();
    EXPECT_TRUE(processor->getStartUpState().offline);
    // The library still lists the room from the earlier run, so the download is tried and then
    // refused rather than failing for want of a preview.
    downloadSpace(Ids::chosenSpace);
    EXPECT_THAT(getSession().takeRefusedDownloads(), testing::SizeIs(1));
    getSession().startCheckForUpdates();
    getSession().logout();
    signIn();
    processor.reset();

    EXPECT_THAT(backend.getRequests(), testing::IsEmpty());
    EXPECT_EQ(resolver.getConnectionCount(), 0);
}

} // namespace
} // namespace ostrel::test
