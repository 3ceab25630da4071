/*
 * Exercises the preset manager against real files in the presets folder: which files are listed
 * and in what order, what loading changes, and what saving may overwrite. Most tests write
 * variations of one small preset, start the processor so that it scans the folder, and then
 * address presets by their place in the list. That place counts from 1, and 0 stands for no
 * current preset. Since places follow the sorted names, adding or renaming a file in a test can
 * shift the numbers used after it.
 */
#include "storage/Locations.h"
#include "storage/UnreadableFile.h"
#include "storage/Xml.h"
#include "storage/XmlBounds.h"
#include "storage/XmlVocabularies.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{

using enum ParameterIndex;
using SaveResult = OXPresetsManager::SaveResult;

// Three values make this preset recognisable once loaded: a volume of -9, environment 12, which is
// the hall, and a power switch stored as off. Other tests alter it by text replacement, so a
// change to its wording can turn those replacements into no-ops.
constexpr auto quietPreset = R"(<PlugInPreset BuiltIn="1"><PlugInState ProductName="Ambirex 2">
    <parameters><PARAM id="Volume" value="-9"/><PARAM id="Plugin State" value="0"/></parameters>
    <privateParameters/><NonParData kSelectedEnvironment="12"/></PlugInState></PlugInPreset>)";

class Presets : public ProcessorFixture
{
protected:
    OXPresetsManager& presets() { return processor->getPresetsManager(); }
    static juce::File getFile(const juce::String& path) { return getPresetsFolder().getChildFile(path); }

    // Keeps the manager's own order, which several tests check along with the names.
    std::vector<juce::String> listNames()
    {
        std::vector<juce::String> names;

        for (const auto& preset : presets().getPresets())
            names.push_back(preset.name);

        return names;
    }
};

TEST_F(Presets, TheFactorysAreCopiedAtTheFirstStartOnly)
{
    writeText(getFactoryRootFolder().getChildFile("Presets/Rooms/Quiet.xml"), quietPreset);
    start();
    EXPECT_THAT(listNames(), testing::ElementsAre("Rooms/Quiet"));
    EXPECT_TRUE(presets().isBuiltIn(1));

    // The factory folder still holds the preset at the second start, so an empty list shows that a
    // preset the user deleted does not return.
    ASSERT_TRUE(getFile("Rooms").deleteRecursively());
    start();
    EXPECT_THAT(listNames(), testing::IsEmpty());
}

TEST_F(Presets, OneWithAGreatManyAttributesIsChosenOrRefusedWithoutAHang)
{
    // Adds attributes with distinct names, x0="0", x1="1" and so on, to the element that also
    // holds the chosen environment.
    const auto withAttributes = [](int count)
    {
        std::string attributes;
        for (int i = 0; i < count; ++i)
            attributes += " x" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        return juce::String(quietPreset)
            .replace("kSelectedEnvironment=\"12\"", "kSelectedEnvironment=\"12\"" + attributes);
    };
    writeText(getFile("At the bound.xml"), withAttributes(100'000));
    // The preset has seven attributes of its own, so adding as many as the bound allows puts this
    // file seven past it.
    writeText(getFile("Past it.xml"), withAttributes(static_cast<int>(XmlBounds::attributes)));

    // The clock covers both the scan at the start and the loading, as either has to read the large
    // file.
    const auto started = std::chrono::steady_clock::now();
    start();
    for (const auto& preset : presets().getPresets())
        presets().loadPreset(preset.index);
    EXPECT_LT(std::chrono::steady_clock::now() - started, hangLimit);

    EXPECT_THAT(listNames(), testing::ElementsAre("At the bound"));
    // These values can only come from the large preset, so it was really applied and not just
    // listed.
    EXPECT_EQ(getId(kSelectedEnvironment), ids::hall);
    EXPECT_EQ(get(Volume), -9.0f);
}

TEST_F(Presets, AreListedFilesFirstAndTwoFoldersDeep)
{
    // Covers the listing rules at once. Hidden files, other extensions and anything below a second
    // folder level are left out, and sorting ignores case: "studio" comes before "Zoo", though
    // plain character order would put the capital first.
    for (const auto* path : {"b.xml", "A.xml", "Warm.XML", "x.xml.xml", "studio/z.xml", "studio/Vocals/y.xml",
                             "Zoo/a.xml", "studio/Vocals/Deep/no.xml", ".hidden.xml", "Text.txt"})
        writeText(getFile(path), quietPreset);

    writeText(getFile("Broken.xml"), "<PlugInPreset>");
    writeText(getFile("Foreign.xml"), juce::String(quietPreset).replace("Ambirex 2", "Other"));
    // The link leads from inside the presets folder back to its top. Following it would list the
    // same presets again under studio/Loop.
    ASSERT_TRUE(getPresetsFolder().createSymbolicLink(getFile("studio/Loop"), false));
    start();

    // Only a lower-case ".xml" is taken off a name, and only once: "Warm.XML" stays as it is,
    // while "x.xml.xml" becomes "x.xml".
    EXPECT_THAT(listNames(),
                testing::ElementsAre("A", "b", "Warm.XML", "x.xml", "studio/z", "studio/Vocals/y", "Zoo/a"));

    const auto list = presets().getPresets();
    EXPECT_EQ(list[2].fileName, "Warm");
    EXPECT_EQ(list[2].folder, ".");
    EXPECT_EQ(list[5].folder, "studio/Vocals");
    // The entry at position 5 of the vector has index 6, because the indices that loadPreset takes
    // start at 1.
    EXPECT_EQ(list[5].index, 6);
    EXPECT_TRUE(presets().loadPreset(3)) << "Read again from its own file";
}

TEST_F(Presets, AreListedWithoutKeepingTheirStates)
{
    // Each state holds 90,000 elements of names that a state keeps, within the bounds of a document: 0.8 MB of
    // text, some 4 MB as a tree.
    std::string elements;
    // These elements carry no id and stand before the volume, so loading the preset must get past
    // all of them to find it.
    for (int i = 0; i < 90'000; ++i)
        elements += "<PARAM/>";
    const auto large = juce::String(quietPreset).replace("<parameters>", "<parameters>" + elements);

    constexpr int count = 12;
    for (int i = 0; i < count; ++i)
        writeText(getFile("Large " + juce::String(i) + ".xml"), large);
    start();

    // Created after the start, so that it sees the reload alone and not what building the
    // processor allocates.
    const AllocationCounter counter;
    presets().reloadPresets();
    EXPECT_EQ(presets().getPresets().size(), std::size_t{count});
    // The limit is for all twelve presets together, far less than a single one of their trees
    // would take.
    EXPECT_LT(counter.getHeldBytes(), std::size_t{100'000});

    ASSERT_TRUE(presets().loadPreset(count));
    EXPECT_EQ(get(Volume), -9.0f);
}

TEST_F(Presets, OneThatNoLongerReadsWhenChosenChangesNothingAndIsKeptAside)
{
    writeText(getFile("Quiet.xml"), quietPreset);
    writeText(getFile("Other.xml"), quietPreset);
    start();
    // By name, "Other" is 1 and "Quiet" is 2. The current preset is thus a different one from the
    // file that gets damaged, and the volume set next makes it edited.
    ASSERT_TRUE(presets().loadPreset(1));
    set(Volume, -3.0f);

    // The first 120 characters end before the closing tags, so this text does not parse. The
    // second text in the loop parses but names another product, and both must be treated alike.
    const juce::String damaged = juce::String(quietPreset).substring(0, 120);
    for (const auto& text : {damaged, juce::String(quietPreset).replace("Ambirex 2", "Other")})
    {
        writeText(getFile("Quiet.xml"), text);
        EXPECT_FALSE(presets().loadPreset(2));
        EXPECT_FLOAT_EQ(get(Volume), -3.0f);
        EXPECT_EQ(presets().getCurrentPresetIndex(), 1);
        EXPECT_TRUE(presets().isEdited());
        // The unreadable file has been moved away, not copied, so the next round writes a new one
        // under the same name. The list is not reloaded, so index 2 still refers to it.
        EXPECT_FALSE(getFile("Quiet.xml").exists());
    }

    const auto kept = UnreadableFile(getFile("Quiet.xml")).findKeptAside();
    // One file for each round: the second one set aside must not replace the first.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].loadFileAsString(), damaged);
}

TEST_F(Presets, LoadingChangesAllButThePowerSwitch)
{
    writeText(getFile("Quiet.xml"), quietPreset);
    startPlaying();

    ASSERT_TRUE(presets().loadPreset(1));
    // The preset stores the power switch as off, yet the hall is heard, so that value was passed
    // over.
    EXPECT_TRUE(soundsLike({.playbackSystem = ids::hallStage, .volumeDb = -9.0}));

    set(PluginState, 0.0f);
    // The switch is no part of a preset's edits either, whereas the selected view, changed next,
    // is.
    EXPECT_FALSE(presets().isEdited());
    set(SelectedView, 1.0f);
    EXPECT_TRUE(presets().isEdited());

    // With one preset in the list, index 2 does not exist. The call fails and also leaves no
    // preset current.
    EXPECT_FALSE(presets().loadPreset(2));
    EXPECT_EQ(presets().getCurrentPresetIndex(), 0);
}

TEST_F(Presets, ASavedPresetIsCurrentAndUneditedAlsoAfterARestart)
{
    start();
    set(Balance, 0.5f);
    ASSERT_EQ(presets().savePreset(getFile("Mine/Lean.xml"), false, false), SaveResult::saved);

    const auto root = loadXmlFile(getFile("Mine/Lean.xml"), getPresetVocabulary());
    EXPECT_EQ(root->getTagName(), "PlugInPreset");
    EXPECT_EQ(root->getStringAttribute("BuiltIn"), "0");
    EXPECT_THAT(root->toString().toStdString(),
                testing::AllOf(testing::HasSubstr(R"(<LastPresetInfo Name="" Edited="0"/>)"),
                               testing::HasSubstr("<NonParData/>")));
    // The returned block is dropped. The new processor is not handed any state by the test, so it
    // has to find the current preset from what saving left behind.
    saveState();
    start();
    EXPECT_EQ(presets().getCurrentPresetFile(), getFile("Mine/Lean.xml"));
    EXPECT_FALSE(presets().isEdited());

    set(Balance, -1.0f);
    presets().loadPreset(1);
    EXPECT_FLOAT_EQ(get(Balance), 0.5f);

    // Saving outside the presets folder succeeds, but such a file has no place in the list, hence
    // index 0.
    ASSERT_EQ(presets().savePreset(getSandboxFolder().getChildFile("Elsewhere.xml"), true, true), SaveResult::saved);
    EXPECT_EQ(presets().getCurrentPresetIndex(), 0);
}

TEST_F(Presets, SavingNeverCostsAnotherFileAndAFailureStaysEdited)
{
    writeText(getFile("Mine.xml"), quietPreset);
    start();
    EXPECT_EQ(presets().saveCurrentPreset(false), SaveResult::writeFailed) << "None is current";

    presets().loadPreset(1);
    set(Volume, 1.0f);
    EXPECT_EQ(presets().savePreset(getFile("Mine.xml"), false, false), SaveResult::fileExists);
    // "Mine.xml" is a file and cannot serve as a folder, so this write has to fail whatever the
    // overwrite argument says.
    EXPECT_EQ(presets().savePreset(getFile("Mine.xml/Below.xml"), true, false), SaveResult::writeFailed);
    EXPECT_EQ(getFile("Mine.xml").loadFileAsString(), quietPreset);
    EXPECT_TRUE(presets().isEdited());

    // "Earlier" sorts before "Mine" and moves it from index 1 to 2. Saving the current preset must
    // follow the file, because going by the old index would overwrite "Earlier.xml".
    writeText(getFile("Earlier.xml"), quietPreset);
    presets().reloadPresets();
    EXPECT_EQ(presets().saveCurrentPreset(false), SaveResult::saved);
    EXPECT_EQ(getFile("Earlier.xml").loadFileAsString(), quietPreset);
    EXPECT_NE(getFile("Mine.xml").loadFileAsString(), quietPreset);
}

} // namespace
} // namespace ostrel::test
