#include "content/VeridomeDCParserDownloader.h"
#include "session/ContentStatusHandler.h"
#include "tests/ui/editor/EditorFixture.h"
#include "tools/backend/BackendStandIn.h"
#include "ui/widgets/menus/OXComboBox.h"

namespace ostrel::test
{
namespace
{
using tools::Fault;
namespace StandInIds = tools::StandInIds;
using tools::Step;

/** The editor against the backend's stand-in, as a new user meets it. */
class EditorSession : public EditorFixture
{
protected:
    EditorSession() { backend.useInThisProcess(getSandboxFolder()); }

    /** Opens the editor once the start-up routine has ended. */
    void openWhenStarted()
    {
        open();
        waitFor([this] { return !processor->getContentStatusHandler().isStartUpRoutineRunning(); });
    }

    /** The tour opens once, at the first sign-in. */
    void skipTour()
    {
        // The tests call this once, after their first successful sign-in. A later sign-in brings
        // no tour, and this would wait for it in vain.
        waitFor([this] { return findVisible(*editor, "Guided tour") != nullptr; });
        user->click("Skip");
    }

    // Returns once the form is submitted, without waiting for the answer. A test can therefore
    // wait for a failure, or close the editor while the sign-in still runs. The "Sign in" button
    // has to be visible, so an open form must be closed first.
    void signIn(const juce::String& password)
    {
        user->click("Sign in");
        user->typeInto(get<juce::TextEditor>(*editor, "User name"), backend.username);
        user->typeInto(get<juce::TextEditor>(*editor, "Password"), password);
        user->click("Submit");
    }

    /** Opens the editor again, and closes the update offer that it shows for as long as it is not skipped. */
    void reopen()
    {
        open();
        // Looks once instead of waiting, because an offer that was skipped does not come back.
        if (findVisible(*editor, "Update available") != nullptr)
            user->click("Close");
    }

    bool isSignedIn() const { return processor->getContentStatusHandler().getTokens().loginSuccessful; }

    /** Signs in and waits until the routine has listed the previews. */
    void signInAndSynchronise()
    {
        signIn(backend.password);
        skipTour();
        // Being signed in is not enough for the tests that go on to click the Loft tile, so the
        // tile is awaited too.
        waitFor([this] { return isSignedIn() && findVisible(*editor, "Loft") != nullptr; });
        closeTheUpdateOffer();
    }

    /** The newer version that the stand-in offers is shown once the routine ends, and the tour has closed. */
    void closeTheUpdateOffer()
    {
        waitFor([this] { return !processor->getContentStatusHandler().isStartUpRoutineRunning(); });
        // Waited for separately, as the offer need not be up at the moment the routine ends.
        waitFor([this] { return findVisible(*editor, "Update available") != nullptr; });
        user->click("Close");
    }

    /** With pictures at their proper size, since the screenshots show them. */
    tools::BackendStandIn backend{1.0};
};

TEST_F(EditorSession, TheFormSaysWhyASignInFailedAndHidesThePassword)
{
    openWhenStarted();
    // The list of visible components is the yardstick for Escape: an equal list afterwards means
    // that nothing of the form stayed behind and nothing else disappeared.
    const auto before = listVisible(*editor);
    auto& opener = get<juce::Button>(*editor, "Sign in");
    user->click(opener);
    inspect("sign-in");
    user->pressKey(juce::KeyPress::escapeKey);
    EXPECT_EQ(listVisible(*editor), before);
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &opener);

    user->click(opener);
    user->click("Submit");
    EXPECT_TRUE(findVisible<juce::Label>(*editor, "Enter your user name and your password."));

    user->pressKey(juce::KeyPress::escapeKey);
    // Escape has closed the form just before, since signIn() opens it again itself.
    signIn("wrong");
    waitFor(
        [this]
        {
            return findVisible<juce::Label>(*editor, "Sign-in failed. Check your user name, your password "
                                                     "and your connection.")
                   != nullptr;
        });
    EXPECT_FALSE(isSignedIn());
    auto& password = get<juce::TextEditor>(*editor, "Password");
    // JUCE gives 0 for a field that shows its text as typed, so another value means that the text
    // is masked.
    EXPECT_NE(password.getPasswordCharacter(), 0);
    inspect("sign-in-failed");

    // The form stays open after the failure and keeps the user name, so only the password is
    // entered again; signIn() would look for the "Sign in" button first.
    user->typeInto(password, backend.password);
    user->click("Submit");
    waitFor([this] { return isSignedIn() && findVisible(*editor, "Submit") == nullptr; });
    EXPECT_FALSE(findVisible(*editor, "Sign in"));
    skipTour();
    closeTheUpdateOffer();

    user->click("Settings");
    user->click("User account");
    EXPECT_TRUE(findVisible<juce::Label>(*editor, backend.username));
    user->click("Signed in as");
    waitFor([this] { return !isSignedIn(); });
}

TEST_F(EditorSession, APreviewIsDownloadedAndPlayed)
{
    openWhenStarted();
    signInAndSynchronise();
    clickTile("Loft");
    inspect("preview");
    user->pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(findVisible(*editor, "Description"));
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &tile("Loft"));
    clickTile("Loft");

    // Set before the click, so that this download meets it. The package stops part of the way
    // through, which keeps the progress in view for the checks and the screenshot.
    backend.setFault(Step::spacePackage, Fault::stallInBody);
    user->click("Download");
    const auto loft = StandInIds::chosenSpace;
    waitFor(
        [this]
        {
            const auto shown = listVisible(*editor);
            return std::ranges::any_of(shown,
                                       [](auto* child)
                                       {
                                           // "Downloading... 12 %" ends the wait and
                                           // "Downloading... 0 %" does not, so some of the package
                                           // has to have arrived and been counted.
                                           const auto text = getSpokenName(*child);
                                           return text.startsWith("Downloading... ") && text != "Downloading... 0 %";
                                       });
        });
    inspect("preview-downloading");
    // Releasing lets the held transfer go on; clearing the faults keeps later requests from being
    // held in turn.
    backend.releaseStalls();
    backend.clearFaults();

    waitFor([this] { return findVisible(*editor, "Play") != nullptr; });
    user->click("Play");
    EXPECT_EQ(getSelected(kSelectedEnvironment), loft);
    EXPECT_FALSE(findVisible(*editor, "Description"));
    EXPECT_EQ(labelText("playing"), "Loft");
}

TEST_F(EditorSession, ADownloadThatFailsIsReported)
{
    openWhenStarted();
    signInAndSynchronise();
    // This fault makes the request fail instead of holding it, so there is no stall to release
    // afterwards.
    backend.setFault(Step::spacePackage, Fault::notFound);
    clickTile("Basement Bar");
    user->click("Download");
    waitFor([this] { return findVisible(*editor, "OK") != nullptr; });
    inspect("download-failed");
    user->pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(findVisible(*editor, "OK"));
    // Escape closes the message alone. The preview behind it stays open and gets the focus back;
    // `true` also accepts the focus on one of its children.
    EXPECT_TRUE(get(*editor, "Download").findParentComponentOfClass<PreviewDialog>()->hasKeyboardFocus(true));
    EXPECT_FALSE(processor->getDownloader().isDownloading(StandInIds::otherSpace));
}

TEST_F(EditorSession, TheNewsTheUpdateOfferAndAProfileArriveWithTheSignIn)
{
    openWhenStarted();
    // signInAndSynchronise() would skip the tour at once, but this test looks at the time while
    // the tour is still open.
    signIn(backend.password);

    // The offer that comes with the sign-in waits until the user is done with the tour.
    waitFor([this] { return findVisible(*editor, "Guided tour") != nullptr; });
    // Once the new version is in the settings the offer has its reason to appear, and the tick
    // gives the editor time to show it. Without both, the check below could pass merely by being
    // early.
    waitFor([this] { return processor->getSettings().get().newUpdateVersion.isNotEmpty(); });
    tick();
    EXPECT_FALSE(findVisible(*editor, "Update available"));
    user->click("Skip");
    EXPECT_FALSE(findVisible(*editor, "Guided tour"));
    waitFor([this] { return findVisible(*editor, "Update available") != nullptr; });
    inspect("update-offer");
    user->pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(findVisible(*editor, "Update available"));

    EXPECT_TRUE(get<SpaceHeadphonesNewsGroup>(*editor, "").showsUnreadNews());
    user->click("News");
    waitFor([this] { return findVisible(*editor, "News link") != nullptr; });
    inspect("news-item");

    // The account's own binaural profile arrives with the rest.
    waitFor([this]
            { return processor->getContentLibrary().getAllBinauralProfiles().contains(StandInIds::userProfile); });
    user->choose(get<OXComboBox>(*editor, "Binaural profile"), {"Smaller head"});
    EXPECT_EQ(getSelected(kSelectedBinauralprofile), StandInIds::userProfile);
}

TEST_F(EditorSession, TheBackendUnderMaintenanceIsANotice)
{
    // Set before the editor opens, so that the start-up routine already finds the maintenance.
    backend.setMaintenanceMessage("The server is being serviced until noon.");
    open();
    waitFor([this] { return findVisible<juce::Label>(*editor, "Backend maintenance") != nullptr; });
    EXPECT_EQ(processor->getStartUpState().backendStatusText, "The server is being serviced until noon.");
    inspect("maintenance");
    user->click("Close");
    EXPECT_FALSE(findVisible(*editor, "Backend maintenance"));

    // The notice came with the report, which a later editor does not hear again, though the state stays.
    close();
    open();
    // Gives a repeated notice the time to appear before its absence is checked.
    tick();
    EXPECT_FALSE(findVisible(*editor, "Backend maintenance"));
    EXPECT_TRUE(processor->getStartUpState().backendFailed);

    // A synchronisation that finds the backend under maintenance again says so again, until Escape.
    user->click("Synchronise");
    waitFor([this] { return findVisible<juce::Label>(*editor, "Backend maintenance") != nullptr; });
    user->pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(findVisible(*editor, "Backend maintenance"));
}

TEST_F(EditorSession, NeitherADownloadNorASignOutWaitsForTheNetwork)
{
    openWhenStarted();
    signInAndSynchronise();

    // Were either to wait on the message thread, the click would not return while the backend stalls.
    backend.setFault(Step::spaceLink, Fault::stall);
    backend.setFault(Step::logout, Fault::stall);
    clickTile("Loft");
    user->click("Download");
    // The backend has not answered the request for the link, so the download counts as starting.
    EXPECT_TRUE(processor->getContentStatusHandler().isDownloadStarting(StandInIds::chosenSpace));
    user->click("Close");

    user->click("Settings");
    user->click("User account");
    user->click("Signed in as");
    // Checked without waiting: the sign-out takes effect here although the backend has not
    // answered the logout.
    EXPECT_FALSE(isSignedIn());
    EXPECT_TRUE(findVisible(*editor, "Not signed in"));
    backend.releaseStalls();
    backend.clearFaults();
}

TEST_F(EditorSession, TheEditorCanCloseDuringADownloadASignInAndWithAMenuOpen)
{
    openWhenStarted();
    signInAndSynchronise();

    backend.setFault(Step::spacePackage, Fault::stallInBody);
    clickTile("Loft");
    user->click("Download");
    // The editor must close while the package itself is on its way, not while the download is
    // still starting.
    waitFor([this] { return processor->getDownloader().isDownloading(StandInIds::chosenSpace); });
    close();
    backend.releaseStalls();
    backend.clearFaults();
    waitFor(
        [this]
        {
            // With no editor open, the library tells when the download has ended: the space is
            // there and can be played.
            return processor->getContentLibrary().getSpace(StandInIds::chosenSpace) != nullptr
                   && processor->getContentLibrary().getSpace(StandInIds::chosenSpace)->isPlayable();
        });
    reopen();
    EXPECT_EQ(tile("Loft").getItem()->isPlayable(), true) << "The editor missed what happened while it was closed";

    user->click(get<juce::Component>(*editor, "Filter"));
    // An assertion, since closing the editor proves nothing about menus unless one is open.
    ASSERT_NE(User::getOpenMenu(), nullptr);
    close();
    // The menu may need pending messages to go away, so they are delivered before it is looked
    // for.
    deliverMessages();
    EXPECT_EQ(User::getOpenMenu(), nullptr);

    reopen();
    user->click("Settings");
    user->click("User account");
    user->click("Signed in as");
    waitFor([this] { return !isSignedIn(); });
    // Set only after the sign-out is complete, so that the next login is the request that stalls
    // and the editor is closed in the middle of it.
    backend.setFault(Step::login, Fault::stall);
    close();
    reopen();
    signIn(backend.password);
    close();
    backend.releaseStalls();
    backend.clearFaults();
    waitFor([this] { return !processor->getContentStatusHandler().isLoginRunning(); });
    reopen();
    EXPECT_FALSE(findVisible(*editor, "Sign in")) << "The editor missed the sign-in";
}

} // namespace
} // namespace ostrel::test
