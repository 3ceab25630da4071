/*
 * Checks that state, preset and favourites files still read back whole when they hold up to 10,000
 * entries. One test stores equalisers for many spaces in a processor, writes them out as a state
 * and as a preset, and compares what is read back with what went in; the other fills a favourites
 * file and reads it again. Both hand the file and its element tree to a small counter, which fails
 * the test once a file takes up half of what the XML reader allows, so a format that grows is
 * noticed long before files stop loading.
 */
#include "constants/RecordKeys.h"
#include "constants/StateKeys.h"
#include "content/files/ContentLocations.h"
#include "content/files/PersistentStateFile.h"
#include "content/files/UserTreeLock.h"
#include "content/library/Favourites.h"
#include "content/library/RoomSettings.h"
#include "storage/Json.h"
#include "storage/Locations.h"
#include "storage/Xml.h"
#include "storage/XmlBounds.h"
#include "storage/XmlVocabularies.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/RepeatedText.h"

#include <iostream>

namespace ostrel::test
{
namespace
{
/** What a file that the product wrote holds, against the bounds of a document. */
struct Measure
{
    std::size_t elements = 0, attributes = 0, references = 0, bytes = 0;

    /** The file's bytes and references, and the elements and attributes of the tree that it was written from. */
    static Measure of(const juce::File& file, const juce::XmlElement& written)
    {
        // Each ampersand in written XML starts a reference, because a literal one is itself
        // escaped. Counting the character therefore counts the references without parsing the
        // text.
        const auto text = file.loadFileAsString().toStdString();
        Measure measure{.references = static_cast<std::size_t>(std::ranges::count(text, '&')), .bytes = text.size()};
        measure.count(written);
        return measure;
    }

    // Recursive: it counts the element itself, then its whole subtree. The totals add up over
    // calls, so a measure is meant for one tree.
    void count(const juce::XmlElement& element)
    {
        ++elements;
        attributes += static_cast<std::size_t>(element.getNumAttributes());
        for (const auto* child : element.getChildIterator())
            count(*child);
    }

    void expectWithinTheBounds(const std::string& what) const
    {
        std::cout << what << ": " << elements << " elements, " << attributes << " attributes, " << references
                  << " references, " << bytes << " bytes\n";
        // Half of each bound is the limit here, not the bound itself, which leaves a file room to
        // double before it would be turned away.
        EXPECT_LT(elements, XmlBounds::elements / 2);
        EXPECT_LT(attributes, XmlBounds::attributes / 2);
        EXPECT_LT(references, XmlBounds::references / 2);
        EXPECT_LT(bytes, XmlBounds::bytes / 2);
    }
};

class OwnFiles : public ProcessorFixture
{
protected:
    /** Touches the room equaliser of every space, as the sound editor stores them. */
    juce::String touchEqualisers(int spaces)
    {
        RoomSettings settings;
        // Spreads the changes over bands 0 to 7 and gains from -12 to 11 dB. Space 27, for
        // example, gets band 3 at -9 dB, since 27 % 8 is 3 and 27 % 24 - 12 is -9.
        for (int id = 1; id <= spaces; ++id)
            settings.changeBand(id, id % 8,
                                [&](EQBandParams& band) { band.gain = static_cast<float>(id % 24) - 12.0f; });

        const auto text = toJsonText(settings.getEQBundle());
        processor->getNonParameterDataManager().setValue(kRoomEQs, text);
        return text;
    }
};

TEST_F(OwnFiles, TheStateAndAPresetOfEverySpacesEqualiserReadBackWhole)
{
    // 1,250 and 3,000 were refused before, and then written over.
    for (const int spaces : {1, 1'000, 1'250, 3'000, 10'000})
    {
        SCOPED_TRACE(spaces);
        // Every size begins with a fresh processor, so equalisers from the previous size cannot
        // stay in memory and hide a loss.
        start();
        const auto equalisers = touchEqualisers(spaces);

        const auto written = processor->getStateXmlHandler().createStateXml(true);
        savePersistentStateXml(*written);
        const auto state = loadPersistentStateXml(&OXPluginStateXML::holdsState);
        ASSERT_NE(state, nullptr);
        // False means that the order of attributes counts too, so the tree must come back exactly
        // as it was written.
        EXPECT_TRUE(state->isEquivalentTo(written.get(), false));
        Measure::of(getPersistentStateFile(), *written)
            .expectWithinTheBounds(std::to_string(spaces) + " spaces, the state");

        // A new instance restores what the file holds.
        start();
        // The state was read before the restart and the equalisers were set on the processor that
        // has now ended, so a match here is owed to the file.
        processor->getStateXmlHandler().restoreFromXml(*state, true, false);
        EXPECT_EQ(processor->getNonParameterDataManager().getValue(kRoomEQs).toString(), equalisers);

        const auto file = getPresetsFolder().getChildFile("Every space.xml");
        ASSERT_EQ(processor->getPresetsManager().savePreset(file, true, true), OXPresetsManager::SaveResult::saved);
        const auto preset = loadXmlFile(file, getPresetVocabulary());
        ASSERT_NE(preset, nullptr);
        const auto* presetState = preset->getChildByName(StateXmlKeys::plugInState);
        ASSERT_NE(presetState, nullptr);
        // Comparing the complete JSON text also catches a value that was cut short, which a check
        // for mere presence would let through.
        EXPECT_EQ(presetState->getChildByName(StateXmlKeys::nonParData)->getStringAttribute("kRoomEQs"), equalisers);
        EXPECT_TRUE(std::ranges::any_of(processor->getPresetsManager().getPresets(),
                                        [](const auto& listed) { return listed.name == "Every space"; }));
        Measure::of(file, *preset).expectWithinTheBounds(std::to_string(spaces) + " spaces, a preset");
    }
}

TEST_F(OwnFiles, FavouritesOfTenThousandReadBackWhole)
{
    // 2,000 and 5,000 were refused before, and then written over.
    for (const int count : {2'000, 5'000, 10'000})
    {
        SCOPED_TRACE(count);
        const auto file = getFavouritesFile(eDCType::Spaces);

        // All but the last as the product writes them, with names that need references; the product adds the last.
        juce::XmlElement root(FavouritesKeys::root);
        // Stops one short of the count. For 2,000 the loop writes ids 1,000,000 to 1,001,998, and
        // the call to set below adds 1,001,999.
        for (int i = 0; i < count - 1; ++i)
        {
            auto* child = root.createNewChildElement("fav" + juce::String(i));
            child->setAttribute(FavouritesKeys::id, juce::String(1'000'000 + i));
            child->setAttribute(FavouritesKeys::name, "Room \"" + juce::String(i) + "\" & <hall>");
        }
        ASSERT_TRUE(saveXmlFile(file, root).wasOk());

        Favourites favourites(eDCType::Spaces);
        // This is the step that could lose data: adding one entry writes the file again, so the
        // entries already there must have been read in full first.
        favourites.set(1'000'000 + count - 1, "The last", true);

        Favourites reread(eDCType::Spaces);
        // The lock is a temporary that lives until the end of the statement, so it is held for the
        // whole of the load.
        reread.load(UserTreeLock());
        // An assertion rather than an expectation, so that a lost file reports the first missing
        // id and not thousands of them.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(reread.contains(1'000'000 + i)) << i;

        const auto loaded = loadXmlFile(file, getFavouritesVocabulary());
        ASSERT_NE(loaded, nullptr);
        // The exact count also rules out duplicates, which the lookups by id above would not
        // notice.
        EXPECT_EQ(loaded->getNumChildElements(), count);
        Measure::of(file, *loaded).expectWithinTheBounds("favourites of " + std::to_string(count));
    }
}
} // namespace
} // namespace ostrel::test
