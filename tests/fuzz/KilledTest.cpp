/*
 * Kills a separate saver process with SIGKILL at random moments and checks that what it leaves on
 * disk can still be loaded. Each pass starts the saver, waits until early rounds are reported,
 * kills it and takes the last round in its output as the base. A stored value must then belong to
 * that round or to the one after it. The state, preset and settings files are checked first, then
 * a new processor is started on them, and the installed headphones are checked last.
 */
#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "images/ImageDecoder.h"
#include "processor/VeridomeAudioProcessor.h"
#include "processor/state/PersistanceSettingsHandler.h"
#include "storage/Json.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"
#include "tests/content/items/TinyItems.h"
#include "tests/fuzz/saver/SavingRounds.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace ostrel::test
{
namespace
{
/** The kills of a run: `AMBIREX_KILLS`, 6 when unset. */
int getKillCount()
{
    return juce::SystemStats::getEnvironmentVariable("AMBIREX_KILLS", "6").getIntValue();
}

/** The last round that the saver reported whole. */
int getLastRound(const juce::String& output)
{
    // Trimming drops the final line break, which would otherwise risk an empty last line. Output
    // without "round " gives 0, which the test rejects, while "round 12" gives 12.
    const auto lines = juce::StringArray::fromLines(output.trim());
    return lines[lines.size() - 1].fromFirstOccurrenceOf("round ", false, false).getIntValue();
}

// A missing element gives NaN, which equals nothing, so `isOneOf` reports a failure instead of the
// test reading through a null pointer.
float readVolume(const juce::XmlElement& state)
{
    const auto* parameters = state.getChildByName("parameters");
    const auto* volume = parameters != nullptr ? parameters->getChildByAttribute("id", "Volume") : nullptr;
    return volume != nullptr ? static_cast<float>(volume->getDoubleAttribute("value"))
                             : std::numeric_limits<float>::quiet_NaN();
}

testing::AssertionResult isOneOf(float value, float old, float next)
{
    // The comparison has no tolerance, so the volumes of the rounds must come back exactly from
    // the XML text and from the 0 to 1 range of the parameter.
    if (value == old || value == next)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << value << " is neither " << old << " nor " << next;
}

/** Each file is whole, and holds the round before the kill or the round that it interrupted. */
void checkSavedFiles(int round)
{
    // Each file is judged on its own: after a last report of round 3, a state of round 4 beside a
    // preset of round 3 passes.
    const auto old = getSavedVolume(round), next = getSavedVolume(round + 1);
    const auto state = loadXmlFile(getStateFile(), getStateVocabulary());
    ASSERT_NE(state, nullptr) << getStateFile().loadFileAsString();
    EXPECT_TRUE(isOneOf(readVolume(*state), old, next)) << "state";

    const auto preset = loadXmlFile(getSavedPresetFile(), getPresetVocabulary());
    ASSERT_NE(preset, nullptr) << getSavedPresetFile().loadFileAsString();
    ASSERT_NE(preset->getChildByName("PlugInState"), nullptr);
    EXPECT_TRUE(isOneOf(readVolume(*preset->getChildByName("PlugInState")), old, next)) << "preset";

    juce::var settings;
    // The text is parsed directly first, so that broken JSON fails here whatever the handler makes
    // of it.
    ASSERT_TRUE(parseJson(getSettingsFile().loadFileAsString(), settings).wasOk());
    PersistanceSettingsHandler handler;
    handler.load();
    const auto version = handler.get().newUpdateVersion;
    EXPECT_TRUE(version == getSavedUpdateVersion(round) || version == getSavedUpdateVersion(round + 1)) << version;
}

/** After the next start, one folder holds the headphones, whole, in either version. */
void checkInstalledHeadphones(int round)
{
    const auto folders = findFoldersOfItem(getUserContentFolder(eDCType::Headphones), savedHeadphonesId);
    // None would mean that the old version went before the new one was in place, two that both
    // stayed.
    ASSERT_EQ(folders.size(), 1) << folders[0].getFullPathName() << ", " << folders[1].getFullPathName();

    const auto stored = loadDescription<HeadphonesContentDescription>(folders[0]);
    ASSERT_TRUE(stored.has_value());
    // The version of the package equals the number of the round that installed it.
    ASSERT_TRUE(stored->Version == round || stored->Version == round + 1) << stored->Version;

    // The pictures are stored at two scales; the responses as they came, and they tell the versions apart.
    const auto files = readTree(folders[0]);
    // The package is built again from the version found, so a description of round 4 beside
    // responses of round 3 fails.
    const auto sent = makeHeadphones(savedHeadphonesId, "Cans", stored->Version);
    std::vector<std::string> names;

    for (const auto& [path, bytes] : files)
    {
        names.push_back(path);
        if (path.ends_with(".wav"))
        {
            EXPECT_EQ(bytes, sent.at(path)) << path;
        }
        else if (path.ends_with(".jpg"))
        {
            EXPECT_TRUE(decodeImage({bytes.data(), bytes.size()}).isValid()) << path;
        }
    }

    // The whole list is compared, so a leftover temporary file fails as a missing one does. "Tile
    // 12x.jpg" is the "2x" picture of "Tile 1".
    EXPECT_EQ(names,
              (std::vector<std::string>{"Big.jpg", "Big2x.jpg", "Description.json", "HP_44100.wav", "HP_48000.wav",
                                        "Tile 1.jpg", "Tile 12x.jpg", "Wide.jpg", "Wide2x.jpg"}));
}

TEST(Killed, WhileSavingAndInstallingStartsAgainWithTheOldOrTheNewData)
{
    const juce::ScopedJuceInitialiser_GUI messages;
    installTestContent();
    const auto saver = getBuildFolder().getChildFile("tests/fuzz/saver/ambirex_saver");
    // The seed repeats the drawn rounds and delays, but the exact point of the kill still depends
    // on how the system schedules the saver.
    std::mt19937 random(static_cast<unsigned>(
        juce::SystemStats::getEnvironmentVariable("AMBIREX_MUTATION_SEED", "1").getLargeIntValue()));

    for (int kill = 0; kill < getKillCount(); ++kill)
    {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Process saving(juce::StringArray{saver.getFullPathName()});

        // Once one to three rounds are whole, at any point of saving or installing in one of the next few.
        const auto firstRound = juce::String("round ") + juce::String(1 + random() % 3) + "\n";
        // The line break in `firstRound` keeps "round 1" from matching "round 12". The wait also
        // ends if the saver stops by itself, which the exit status below then reports.
        ASSERT_TRUE(waitUntil([&] { return saving.getOutput().contains(firstRound) || !saving.isRunning(); }));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        saving.signal(SIGKILL);
        // A death by SIGKILL reads as 128 + 9 = 137. Waiting for it also means that the saver
        // writes nothing more while the files are checked.
        ASSERT_EQ(saving.wait(), 128 + SIGKILL) << saving.getOutput();

        const auto round = getLastRound(saving.getOutput());
        ASSERT_GE(round, 1) << saving.getOutput();
        // This comes before the processor starts, so that it sees what the kill left and not what
        // a start may have changed.
        checkSavedFiles(round);

        VeridomeAudioProcessor restarted(VeridomeAudioProcessor::Role::plugIn);
        const auto& volume = restarted.getRangedParameter(ParameterIndex::Volume);
        EXPECT_TRUE(
            isOneOf(volume.convertFrom0to1(volume.getValue()), getSavedVolume(round), getSavedVolume(round + 1)));
        checkInstalledHeadphones(round);

        // A failed ASSERT in a helper only returns from that helper, so the test has to stop
        // itself here.
        if (testing::Test::HasFatalFailure())
            return;
    }
}
} // namespace
} // namespace ostrel::test
