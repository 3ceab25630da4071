/*
 * Checks the settings file as text: what is written back after various contents were loaded, what
 * happens to a damaged file, when skipping an update ends, and whether changes from several
 * threads all arrive. The setters write the file themselves, so only the first test saves
 * explicitly. Comparisons are made on the whole file without white space, so adding a setting
 * means extending the expected text.
 */
#include "processor/state/PersistanceSettingsHandler.h"
#include "storage/UnreadableFile.h"
#include "tests/processor/content/TestContent.h"

#include <gtest/gtest.h>

#include <thread>

namespace ostrel::test
{
namespace
{

// The keys stand in alphabetical order. Other tests derive their expectation from this text by
// replacing a piece of it, which needs enough context to match a single key.
const juce::String defaults = R"({"new_update_link":"","new_update_skip_this_version":false,"new_update_version":"",)"
                              R"("onboard_shown":false,"privacy_popup_shown":false,"send_usage_data":true,)"
                              R"("zero_latency":true})";

juce::String readWithoutSpaces()
{
    // This also strips spaces inside values, so expected values must not contain any.
    return getSettingsFile().loadFileAsString().removeCharacters(" \r\n");
}

TEST(Settings, WhateverTheFileHeldItIsWrittenBackWithTheSevenKeys)
{
    // Each value is judged by itself. For a switch 0 is accepted as false but 2 falls back to the
    // default, a number becomes text where text is wanted, and an unknown key is dropped.
    const std::pair<const char*, juce::String> cases[]{
        {"", defaults},
        {"[]", defaults},
        {R"({"zero_latency": fal)", defaults},
        {R"({"tooltips_enabled": true, "send_usage_data": 2})", defaults},
        {R"({"zero_latency": false})", defaults.replace(R"(latency":true)", R"(latency":false)")},
        {R"({"send_usage_data": 0})", defaults.replace(R"(data":true)", R"(data":false)")},
        {R"({"new_update_version": 3})", defaults.replace(R"("new_update_version":"")", R"("new_update_version":"3")")},
    };

    for (const auto& [text, expected] : cases)
    {
        writeText(getSettingsFile(), text);
        PersistanceSettingsHandler settings;
        settings.load();
        settings.save();
        EXPECT_EQ(readWithoutSpaces(), expected) << text;
    }
}

TEST(Settings, AFileThatIsNoJsonIsKeptAsideBeforeTheDefaultsAreWritten)
{
    const juce::String damaged = R"({"zero_latency": fal)";
    writeText(getSettingsFile(), damaged);
    PersistanceSettingsHandler settings;
    settings.load();
    settings.setOnboardShown();

    // Looked up after the setter has written the file, so the copy has to have been made before
    // the damaged text was replaced.
    const auto kept = UnreadableFile(getSettingsFile()).findKeptAside();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].loadFileAsString(), damaged);
    EXPECT_EQ(readWithoutSpaces(), defaults.replace(R"(shown":false,"privacy)", R"(shown":true,"privacy)"));

    settings.load();
    EXPECT_TRUE(settings.get().onboardShown);
    // The file now holds valid JSON, so loading it again must not set another copy aside.
    EXPECT_EQ(UnreadableFile(getSettingsFile()).findKeptAside().size(), 1);
}

TEST(Settings, OnlyANewerVersionEndsTheSkipping)
{
    PersistanceSettingsHandler settings;
    settings.setNewUpdate("2.0.9", "https://ostrel.example/a");
    settings.setSkipThisVersion(true);

    // The order matters, since one object goes through all three. The same and an older version
    // leave the skipping on, and 2.1.0 comes last because it ends it.
    for (const auto& [version, isSkipped] : {std::pair{"2.0.9", true}, {"2.0.8", true}, {"2.1.0", false}})
    {
        settings.setNewUpdate(version, "https://ostrel.example/b");
        EXPECT_EQ(settings.get().skipThisVersion, isSkipped) << version;
    }
}

TEST(Settings, ChangesFromSeveralThreadsAllReachTheFile)
{
    PersistanceSettingsHandler settings;
    {
        // The threads change different keys. If one wrote the file from an outdated copy,
        // another's key would be back at its default. The inner scope joins them all before the
        // file is read.
        const std::array threads{
            std::jthread([&] { settings.setNewUpdate("3.0.0", "link"); }),
            std::jthread([&] { settings.setOnboardShown(), settings.setZeroLatency(false); }),
            std::jthread([&] { settings.setPrivacyPopupShown(), settings.setSendUsageData(false); })};
    }

    EXPECT_EQ(readWithoutSpaces(),
              R"({"new_update_link":"link","new_update_skip_this_version":false,"new_update_version":"3.0.0",)"
              R"("onboard_shown":true,"privacy_popup_shown":true,"send_usage_data":false,"zero_latency":false})");
}

} // namespace
} // namespace ostrel::test
