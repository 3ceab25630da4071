#include "content/VeridomeDCParserDownloader.h"
#include "session/ContentStatusHandler.h"
#include "storage/Locations.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tools/backend/BackendStandIn.h"

namespace ostrel::test
{
namespace
{

using testing::Contains;
using testing::UnorderedElementsAre;

class BackendReactions : public ProcessorFixture
{
protected:
    BackendReactions() { backend.useInThisProcess(getSandboxFolder()); }
    // The processor belongs to the base class and would outlive the backend member, so it has to
    // go here, while the backend can still answer it.
    ~BackendReactions() override { processor.reset(); }

    /** A user for the analytics, whose library no backend prunes. */
    static void storeOfflineSignIn()
    {
        setVariable("AMBIREX_BACKEND_HOST", std::nullopt);
        ContentStatusHandler::saveTokens({.loginSuccessful = true, .token = "t", .user_id = 7});
    }

    /** Ends the processor, which waits for its events, and gives each as its name and the values of the keys. */
    std::vector<std::string> takeEvents(std::initializer_list<const char*> keys)
    {
        processor.reset();
        std::vector<std::string> events;

        for (const auto& [name, properties] : backend.getEvents())
        {
            // A key that an event lacks gives an empty word, which is removed below. A selected
            // room thus reads "select_content room 12 0 1.000000", a speaker just "select_content
            // speaker 121".
            juce::StringArray words{name};

            for (const auto* key : keys)
                words.add(properties[key]);

            words.removeEmptyStrings();
            events.push_back(words.joinIntoString(" ").toStdString());
        }

        // Leaves the next call only the events that arrive after this one.
        backend.clearRecords();
        return events;
    }

    tools::BackendStandIn backend;
};

using SlowBackendReactions = BackendReactions;

TEST_F(BackendReactions, TheUsersSelectionsAreReportedUntilUsageDataAreSwitchedOff)
{
    const auto keys = {"content_type", "content_id", "room_eq_edited", "roominess"};
    storeOfflineSignIn();

    start();
    processor->selectEnvironment(ids::hall);
    processor->setRoomEQBand(ids::hall, 0, 100.0f, 1.0f, 3.0f);
    processor->setRoominess(0.5f);
    processor->setSpatialEngineOrder(5);
    processor->selectHeadphoneCompensation(999);
    // Saved while the hall is still selected, so the second start restores room 12 with its edits
    // and not the emulation chosen next.
    saveState();
    processor->selectHeadphoneEmulation(ids::emulation);
    // The room event holds the settings at the moment of selection: the later edits are absent, so
    // it says 0 and 1.000000. The unknown compensation 999 is reported as 0.
    EXPECT_THAT(takeEvents(keys),
                UnorderedElementsAre("select_content room 12 0 1.000000", "select_content speaker 121",
                                     "select_content compensation 0", "select_content headphone 31"));

    start();
    processor->setSendUsageData(false);
    processor->selectEnvironment(ids::studio);
    // What the start reports about the restored room, now edited and at 0.5, still arrives, but
    // the studio chosen after the switch does not.
    EXPECT_THAT(takeEvents(keys),
                UnorderedElementsAre("select_content room 12 1 0.500000", "select_content speaker 121"));

    start();
    // The switch outlasts the processor: a third start reports nothing at all.
    EXPECT_THAT(takeEvents(keys), testing::IsEmpty());
}

TEST_F(SlowBackendReactions, ASessionOfMoreThanFiveSecondsIsReportedWithItsLastSettings)
{
    storeOfflineSignIn();
    startPlaying();
    const auto longEnough = juce::Time::getMillisecondCounter() + 5100;

    writeStateFile(R"(kHeadphoneCompensation="41" kSelectedEnvironment="31")");
    // No bytes are passed, so the compensation 41 expected below has to come from the state file
    // just written.
    processor->setStateInformation(nullptr, 0);
    processor->setOutputEQBandOn(0, false);
    set(ParameterIndex::CompensationMix, 25.0f);
    set(ParameterIndex::Balance, -0.5f);
    ASSERT_TRUE(waitUntil([&] { return juce::Time::getMillisecondCounter() > longEnough; }));

    // One event covers the session. The mix of 25 percent is reported as the fraction 0.250000.
    EXPECT_THAT(takeEvents({"out_eq_edited", "compensation_mix", "compensation", "balance"}),
                UnorderedElementsAre("timer 1 0.250000 41 -0.500000"));
}

TEST_F(SlowBackendReactions, TheFirstDefaultSpaceToArriveIsPlayedAndTheEditorHearsHowDownloadsEnded)
{
    constexpr int defaultSpace = 1001;
    // With no factory spaces on disk nothing can be selected at the start, so the id is 0 until a
    // default space has been downloaded.
    ASSERT_TRUE(getFactoryRootFolder().getChildFile("Spaces").deleteRecursively());
    backend.setAutoDownload(defaultSpace, true);
    backend.setAutoDownload(tools::StandInIds::automaticSpace, false);
    backend.setFault(tools::Step::headphonesPackage, tools::Fault::notFound);

    start();
    // The test owns the editor. As a local it is destroyed before the fixture ends the processor,
    // which JUCE requires.
    const std::unique_ptr<NotingEditor> editor(static_cast<NotingEditor*>(processor->createEditorIfNeeded()));
    ASSERT_TRUE(pumpUntil([&] { return !processor->getContentStatusHandler().isStartUpRoutineRunning(); }));
    EXPECT_EQ(getId(kSelectedEnvironment), 0);

    processor->signIn(backend.username, backend.password);
    const auto& outcomes = editor->downloadOutcomes;
    // The outcomes arrive in no fixed order, so all three are awaited together with the update
    // note. This also makes the at() calls below valid.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return outcomes.contains(defaultSpace) && outcomes.contains(tools::StandInIds::bundle)
                   && outcomes.contains(tools::StandInIds::automaticHeadphones)
                   && std::ranges::count(editor->notes, "update") == 1;
        }));

    EXPECT_EQ(getId(kSelectedEnvironment), defaultSpace);
    EXPECT_THAT(outcomes.at(defaultSpace), testing::FieldsAre("Control Room", true));
    EXPECT_THAT(outcomes.at(tools::StandInIds::bundle), testing::FieldsAre("Compensations bundle", true));
    EXPECT_THAT(outcomes.at(tools::StandInIds::automaticHeadphones), testing::FieldsAre("Status code: 404", false));
    EXPECT_FALSE(processor->getDownloader().isDownloading(defaultSpace));
    EXPECT_THAT(editor->notes, Contains("login"));
    EXPECT_EQ(processor->getSettings().get().newUpdateVersion, "2.1.0");
}

} // namespace
} // namespace ostrel::test
