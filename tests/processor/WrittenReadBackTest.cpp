/*
 * Checks that what the processor writes can be read by the next start, and that a file which gives
 * nothing back is kept aside before a new one takes its place. The tests plant a file or make the
 * processor write it, go through start(), a few changes and close(), then start again or look at
 * the raw text. An empty findKeptAside() serves as the sign that a file was accepted. The last
 * test turns to the size of presets and to the memory that listing them takes.
 */
#include "constants/RecordKeys.h"
#include "constants/StateKeys.h"
#include "content/files/ContentLocations.h"
#include "content/library/RoomSettings.h"
#include "storage/ContentCodec.h"
#include "storage/Json.h"
#include "storage/Locations.h"
#include "storage/OXJSONFileHandler.h"
#include "storage/UnreadableFile.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/AllocationCounter.h"

#include <iostream>

namespace ostrel::test
{
namespace
{
using enum ParameterIndex;

// What the reader puts in place of a reference to a character that XML cannot hold.
const auto replacement = juce::String::charToString(0xfffd);

// For 11 this is Spaces/11_Space/Description.json under the factory root.
juce::File getSpaceDescription(juce::int64 id)
{
    return getFactoryRootFolder().getChildFile("Spaces/" + juce::String(id) + "_Space/Description.json");
}

/** Gives the space the name, written into its description as literal JSON text, enciphered as it stands. */
void nameSpace(juce::int64 id, const std::string& literalName)
{
    juce::var description;
    ASSERT_TRUE(OXJSONFileHandler::loadEncipheredJSON(getSpaceDescription(id), description).wasOk());
    const auto text = toJsonText(description, JsonLayout::Compact).toStdString();
    // The search relies on the compact layout, with no space after the colon, and on the space
    // still having its first name, such as "Item 11".
    const std::string written = "\"Name\":\"Item " + std::to_string(id) + "\"";
    const auto at = text.find(written);
    ASSERT_NE(at, std::string::npos);
    // The name is put into the text rather than into the parsed value, which would be written with
    // the serialiser's own escapes and lose the exact bytes under test.
    const auto renamed = text.substr(0, at) + "\"Name\":\"" + literalName + "\"" + text.substr(at + written.size());

    // Base64 first, then the cipher, in the form that loadEncipheredJSON takes. Both work on
    // bytes, so a name that is not valid UTF-8 passes unchanged.
    const auto base64 = juce::Base64::toBase64(renamed.data(), renamed.size());
    const auto enciphered = ContentCodec::encrypt(juce::MemoryBlock(base64.toRawUTF8(), base64.getNumBytesAsUTF8()),
                                                  ContentCodec::getKeyText());
    ASSERT_TRUE(getSpaceDescription(id).replaceWithData(enciphered.getData(), enciphered.getSize()));
}

std::string readAllText(const juce::File& file)
{
    return file.loadFileAsString().toStdString();
}

class WrittenReadBack : public ProcessorFixture
{
protected:
    void clickStar(juce::int64 id, bool on) { processor->getContentLibrary().setFavouriteSpace(id, on); }

    /** As a host ends: it saves, then the processor goes. */
    void close()
    {
        // Saving needs the processor, so it comes before the reset.
        saveState();
        processor.reset();
    }
};

// One name that spoils the XML would take the other favourites with it, so a plain space is
// starred first and must still be there after the restart.
TEST_F(WrittenReadBack, ASpaceWhoseNameXmlCannotHoldIsStarredAndEveryFavouriteStays)
{
    juce::MemoryBlock description;
    ASSERT_TRUE(getSpaceDescription(ids::studio).loadFileAsData(description));

    // Each valid JSON: controls and non-characters escaped, lone surrogates escaped or in bytes.
    for (const auto& name : {std::string("Room\\u000140"), std::string("Room\\uffff40"), std::string("Room\\udc0040"),
                             std::string("Room\\ud80040"), std::string("Room\xed\xb0\x80") + "40"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(getFavouritesFile(eDCType::Spaces).deleteFile());
        // The first description comes back in each round, because nameSpace() looks for the first
        // name and would not find it after a renaming.
        ASSERT_TRUE(getSpaceDescription(ids::studio).replaceWithData(description.getData(), description.getSize()));
        nameSpace(ids::studio, name);
        start();
        clickStar(ids::hall, true);
        clickStar(ids::studio, true);
        close();

        // U+FFFD for a character that XML cannot hold, and for a lone surrogate, which the reader of JSON gave already.
        const auto written = readAllText(getFavouritesFile(eDCType::Spaces));
        // 65533 is 0xFFFD in decimal; the file spells the replacement as a numeric reference.
        EXPECT_NE(written.find("Room&#65533;40"), std::string::npos) << written;

        start();
        EXPECT_TRUE(processor->getContentLibrary().isFavouriteSpace(ids::studio));
        EXPECT_TRUE(processor->getContentLibrary().isFavouriteSpace(ids::hall)) << "The one starred before";
        EXPECT_TRUE(UnreadableFile(getFavouritesFile(eDCType::Spaces)).findKeptAside().isEmpty());
    }
}

TEST_F(WrittenReadBack, FavouritesThatAnEarlierVersionWroteWithReferencesXmlForbidsAreKept)
{
    const auto file = getFavouritesFile(eDCType::Spaces);
    writeText(file, R"(<?xml version="1.0" encoding="UTF-8"?>

<Favourites>
  <fav0 ID="11" Name="Room&#1;40"/>
  <fav1 ID="12" Name="Hall&#65535;&#56320;&#x1F;&#xd800;&#0;&#1114112;&#99999999999;"/>
  <fav2 ID="13" Name="Stage &#x1F600; &amp; &#9;"/>
</Favourites>
)");
    start();
    for (const auto id : {ids::studio, ids::hall})
        EXPECT_TRUE(processor->getContentLibrary().isFavouriteSpace(id)) << id;

    // Read before the star below is changed, since that rewrites the file and the forbidden
    // references with it.
    const auto read = loadXmlFile(file, getFavouritesVocabulary());
    ASSERT_NE(read, nullptr);
    const auto names = [&](int child)
    { return read->getChildElement(child)->getStringAttribute(FavouritesKeys::name); };
    EXPECT_EQ(names(0), "Room" + replacement + "40");
    // Seven references, seven replacements: a non-character, two lone surrogates, a control, zero,
    // 1114112, which is one past the last code point 0x10FFFF, and a number too large for 32 bits.
    EXPECT_EQ(names(1), "Hall" + juce::String::repeatedString(replacement, 7));
    // 0x1F600 needs more than 16 bits and 9 is a control character, but XML allows both, so
    // neither is replaced.
    EXPECT_EQ(names(2), juce::String::fromUTF8("Stage 😀 & \t")) << "References that XML holds read as before";

    // A star rewrites the file with U+FFFD in place of each.
    clickStar(ids::studio, false);
    EXPECT_EQ(readAllText(file).find("&#1;"), std::string::npos);
    EXPECT_TRUE(UnreadableFile(file).findKeptAside().isEmpty());

    // Nothing else of the reader is loosened: the control character itself, or in a comment, a CDATA section or an
    // instruction, where it is no reference.
    for (const auto* damaged :
         {"<Favourites><fav0 ID=\"4\" Name=\"Room\x01\"/></Favourites>", "<Favourites>\x01</Favourites>",
          "<Favourites><fav0 ID=\"4\" Name=\"&#1\"/></Favourites>",
          "<Favourites><fav0 ID=\"4\" Name=\"&#x;\"/></Favourites>"})
        EXPECT_EQ(parseXml(damaged, getFavouritesVocabulary()), nullptr) << damaged;
    const auto letters = XmlVocabulary({.elements = {"a"}, .attributes = {}, .keepsText = true});
    // The same five characters stand in a comment, a CDATA section, an instruction and plain text.
    // The comment and the instruction give no text, CDATA gives the characters as they are, and
    // the last alone is a reference and is replaced.
    const auto passages = parseXml("<a><!-- &#1; --><![CDATA[&#1;]]><?p &#1;?>&#1;</a>", letters);
    ASSERT_NE(passages, nullptr);
    EXPECT_EQ(passages->getAllSubText(), "&#1;" + replacement);
}

TEST_F(WrittenReadBack, AStateWhosePresetsPathHoldsAControlCharacterRestoresWholeWithThatPreset)
{
    start();
    set(Volume, -9.0f);
    const auto presetFile = getPresetsFolder().getChildFile(juce::String("Warm") + juce::juce_wchar(1) + ".xml");
    ASSERT_EQ(processor->getPresetsManager().savePreset(presetFile, true, true), OXPresetsManager::SaveResult::saved);
    const auto index = processor->getPresetsManager().getCurrentPresetIndex();
    // Without this check, two lookups that both found no preset would count as equal below.
    ASSERT_NE(index, OXPresetsManager::noPreset);
    set(Volume, -4.0f);
    close();

    EXPECT_EQ(readAllText(getStateFile()).find("&#1;"), std::string::npos);
    start();
    // The preset holds -9 and the state -4, so this value shows that the state was restored and
    // not the preset loaded again. The difference is also why the preset reads as edited.
    EXPECT_FLOAT_EQ(get(Volume), -4.0f) << "Every setting is restored";
    EXPECT_EQ(processor->getPresetsManager().getCurrentPresetIndex(), index)
        << "And the preset is still the current one";
    EXPECT_TRUE(processor->getPresetsManager().isEdited());
    EXPECT_TRUE(UnreadableFile(getStateFile()).findKeptAside().isEmpty());
}

TEST_F(WrittenReadBack, AFileThatReadsButRestoresNothingIsKeptAsideNeverWrittenOver)
{
    const auto favourites = getFavouritesFile(eDCType::Spaces);
    // Each text gets past a first look but holds nothing to restore: an element without its root,
    // a root without content, JSON that is a list or a string where settings are expected, and a
    // file of blanks.
    const std::vector<std::pair<juce::File, std::string>> files{
        {getStateFile(), R"(<NonParData kSelectedEnvironment="12"/>)"},
        {getStateFile(), R"(<PlugInState ProductName="Ambirex 2"/>)"},
        {favourites, R"(<fav0 ID="12" Name="Hall"/>)"},
        {getSettingsFile(), R"([{"zero_latency": false}])"},
        {getSettingsFile(), R"("zero_latency")"},
        {getSettingsFile(), " \r\n"},
    };

    for (const auto& [file, text] : files)
    {
        SCOPED_TRACE(text);
        // The state and settings files come up more than once in the list, so copies from earlier
        // rounds must go, or the count of one below would mean nothing.
        for (const auto& aside : UnreadableFile(file).findKeptAside())
            ASSERT_TRUE(aside.deleteFile());
        writeText(file, text);

        start();
        // The star writes the favourites, the next call the settings and close() the state, so
        // whichever file is under test is written anew.
        clickStar(ids::studio, true);
        processor->getSettings().setOnboardShown();
        close();

        const auto kept = UnreadableFile(file).findKeptAside();
        // One copy, not more: the good files written afterwards must not be set aside in turn.
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readAllText(kept.getFirst()), text);
        EXPECT_NE(readAllText(file), text) << "A good one is written in its place";
    }
}

TEST_F(WrittenReadBack, PresetsLargerThanAnyThatTheProductWritesAreLeftOffTheMenuUnread)
{
    start();

    // The product's largest preset: every band of the equaliser of each of 10,000 spaces touched, none alike.
    RoomSettings settings;
    for (int id = 1; id <= 10'000; ++id)
        for (int band = 0; band < numEQBands; ++band)
            settings.changeBand(id, band,
                                [&](EQBandParams& params)
                                {
                                    // Many digits make each number long in the text, and the ID
                                    // and band keep the frequencies apart: space 1, band 0 gets
                                    // about 27.12, space 2 about 34.12.
                                    params.frequency = 20.123457f + static_cast<float>(id * 7 + band);
                                    params.gain = -11.987654f + static_cast<float>(band);
                                    params.Q = 0.1234567f + static_cast<float>(id % 9);
                                    params.type = EQFilterType::highShelf;
                                    params.on = false;
                                });
    // The bundle is stored directly as text, so the 10,000 spaces need not exist as content.
    processor->getNonParameterDataManager().setValue(kRoomEQs, toJsonText(settings.getEQBundle()));
    const auto largest = getPresetsFolder().getChildFile("Every band.xml");
    ASSERT_EQ(processor->getPresetsManager().savePreset(largest, true, true), OXPresetsManager::SaveResult::saved);
    std::cout << "The largest preset: " << largest.getSize() << " bytes\n";
    // Half the bound is left as a margin. It also keeps the padding below well above the ten
    // characters that its tag needs.
    EXPECT_LT(largest.getSize(), OXPresetsManager::largestPresetBytes / 2);

    // A valid preset padded to one byte past the bound, with an empty element that every reader skips.
    auto text = readAllText(getPresetsFolder().getChildFile("Every band.xml"));
    const auto padding = OXPresetsManager::largestPresetBytes + 1 - static_cast<juce::int64>(text.size());
    // The tag's own characters, eight in "<Padding" and two in "/>", make up the ten taken off the
    // run of blanks. The last "</" begins the root's closing tag, so the element becomes the
    // root's last child.
    text.insert(text.rfind("</"), "<Padding" + std::string(static_cast<std::size_t>(padding - 10), ' ') + "/>");
    ASSERT_EQ(static_cast<juce::int64>(text.size()), OXPresetsManager::largestPresetBytes + 1);

    // What the listing holds at its peak, with the product's largest alone, and with the two beside it.
    const auto measureListing = [&]
    {
        // The counter must exist before the listing starts, and its peak is read while it is still
        // alive.
        const AllocationCounter allocations;
        processor->getPresetsManager().reloadPresets();
        return allocations.getPeakHeldBytes();
    };
    // Measured before the two large files exist, as the figure to compare with.
    const auto alone = measureListing();
    for (const auto* name : {"Shared 1.xml", "Shared 2.xml"})
        ASSERT_TRUE(getPresetsFolder().getChildFile(name).replaceWithData(text.data(), text.size()));
    // The allowance of 1,048,576 bytes covers the small cost of two more files in the folder, not
    // their contents.
    EXPECT_LT(measureListing(), alone + (1 << 20)) << "The two are not read";

    juce::StringArray listed;
    for (const auto& preset : processor->getPresetsManager().getPresets())
        listed.add(preset.name);
    // The largest preset must still be listed, so the bound does not shut out what the product
    // itself saves.
    EXPECT_TRUE(listed.contains("Every band"));
    EXPECT_FALSE(listed.contains("Shared 1") || listed.contains("Shared 2")) << listed.joinIntoString(", ");
}
} // namespace
} // namespace ostrel::test
