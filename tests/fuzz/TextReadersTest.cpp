/*
 * Damages the texts that the product keeps on disk or takes from outside, and checks that each
 * reader either refuses them or yields something usable. The seeds are mostly written by the
 * product's own code, so they start out valid. Several tests go one step further than reading:
 * they save what was accepted and read it again, so damage that slips through the first read but
 * spoils the next save is noticed. The space, settings and favourites tests work on real files,
 * while the others hand the text straight to the parser.
 */
#include "constants/DefaultEQ.h"
#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "content/files/UserTreeLock.h"
#include "content/library/Favourites.h"
#include "content/records/ContentDescription.h"
#include "content/records/TokensDescription.h"
#include "dsp/eq/ParametricEQ.h"
#include "images/drawing/DrawingVocabulary.h"
#include "processor/state/PersistanceSettingsHandler.h"
#include "storage/Json.h"
#include "storage/TextFile.h"
#include "storage/Xml.h"
#include "tests/content/items/TinyItems.h"
#include "tests/dsp/StageSignals.h"
#include "tests/fuzz/Mutator.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{
/** What the product writes of a record must read again, or the next rewrite of a stored description would lose it. */
template <typename Record>
void checkRecordFrom(const juce::var& value)
{
    // The value goes through the record first, so the text holds only what the record kept. The
    // check is that this text parses, not that it equals the input.
    const auto text = toJsonText(Record::fromVar(value).toVar(), JsonLayout::Compact);
    juce::var again;
    ASSERT_TRUE(parseJson(text, again).wasOk()) << text;
}

TEST(Mutations, EveryRecordTakesAnyDescription)
{
    const auto space = makeSpace(3, "Room");
    const auto headphones = makeHeadphones(4, "Cans");

    // Each text is read as all the record types below, whichever of them it was made for, so
    // fields that are missing or have another type turn up even in lightly damaged seeds.
    runMutations(
        {.reader = "description",
         .seeds = {space.at("Description.json"), space.at("Near.json"), headphones.at("Description.json"),
                   makeProfile(5, "Head", true).at("Description.json"),
                   makeBundle({7, 9}).at("CompensationsBundle.json"),
                   R"({"ID":1,"ImgName":"a","Link":"b","LinkText":"c","Subtitle":"d","Text":"e","Title":"f"})",
                   R"({"ID":1,"Version":2,"ads":[{"ID":3,"sky_left":{"img":"a","url":"https://ostrel.example/"},)"
                   R"("sky_right":{"img":"b","url":""},"splash":{"img":"c","url":"d"}}],"last_ad":4})",
                   R"({"account_link":"a","loginSuccessful":true,"token":"h","user_id":42,"username":"i"})",
                   R"({"ID":11,"eq_on":true,"eq":")" + std::string(DefaultEQText) + "\"}"},
         .read = [](const std::string& bytes)
         {
             // decodeText gives nothing for bytes that it cannot take as text; such a case ends
             // here, like one that is not JSON.
             const auto text = decodeText(bytes);
             juce::var value;
             if (!text || !parseJson(*text, value).wasOk())
                 return;

             checkRecordFrom<SpaceContentDescription>(value);
             // Only read, not written back: this line checks merely that reading gets through.
             PlaybackSystemDescription::fromVar(value);
             checkRecordFrom<HeadphonesContentDescription>(value);
             checkRecordFrom<BinauralProfileDescription>(value);
             checkRecordFrom<HeadphoneCompensationBundleDescription>(value);
             checkRecordFrom<NewsDescription>(value);
             checkRecordFrom<AdsDescription>(value);
             checkRecordFrom<TokensDescription>(value);
             checkRecordFrom<RoomEQState>(value);
         }});
}

/** Most damage goes to the plain text, some to the enciphered file itself. */
void runSpaceFiles(const std::string& reader, const std::string& damagedFile)
{
    const auto space = makeSpace(3, "Room");
    const auto folder = getSandboxFolder().getChildFile("Spaces/3_Room");

    runMutations({.reader = reader,
                  .seeds = {space.at(damagedFile)},
                  .read = [&](const std::string& bytes)
                  {
                      // Clears what the last case left, so that a description cannot be completed
                      // by older files.
                      folder.deleteRecursively();
                      // The other files of the space stay intact; only damagedFile gets the
                      // mutated text.
                      writeItem(folder, withFile(space, damagedFile, bytes));

                      // The length picks the cases, so the choice depends on the text alone and
                      // repeats with it: 1200 bytes get the second damage, 1201 do not.
                      if (bytes.size() % 5 == 0)
                      {
                          // This is the file that getDescriptionFile names, whichever file
                          // damagedFile is. For "Near.json" the two kinds of damage can therefore
                          // land in different files.
                          const auto description = getDescriptionFile(folder);
                          juce::MemoryBlock enciphered;
                          description.loadFileAsData(enciphered);
                          const auto damaged =
                              Mutator(bytes.size())
                                  .mutate({static_cast<const char*>(enciphered.getData()), enciphered.getSize()});
                          description.replaceWithData(damaged.data(), damaged.size());
                      }

                      // Failing to load or to validate is a fine outcome. Only a description that
                      // passes both is held to the rule that its playback systems point to the
                      // folder it was loaded from.
                      if (auto loaded = loadDescription<SpaceContentDescription>(folder); loaded && loaded->validate())
                      {
                          for (const auto& [position, system] : loaded->playbackSystems)
                              ASSERT_EQ(system.folder, folder) << position;
                      }
                  }});
}

TEST(Mutations, SpacesAreReadWithTheirPlaybackSystems)
{
    runSpaceFiles("space", "Description.json");
    runSpaceFiles("playback-system", "Near.json");
}

TEST(Mutations, SettingsAreReadOrLeftAtTheirDefaults)
{
    PersistanceSettingsHandler writer;
    // No save is called: the setters themselves must have written the file that is read below.
    writer.setNewUpdate("2.1.0", "https://ostrel.example/update");
    writer.setZeroLatency(false);
    const auto file = getSettingsFile();
    const auto saved = file.loadFileAsString().toStdString();
    // Guards the seed. With an empty or incomplete file the mutations would test next to nothing.
    ASSERT_NE(saved.find("2.1.0"), std::string::npos);

    runMutations({.reader = "settings",
                  .seeds = {saved},
                  .read = [&](const std::string& bytes)
                  {
                      ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
                      PersistanceSettingsHandler reader;
                      reader.load();
                      // What it took must survive its own next save.
                      reader.setOnboardShown();
                      // A fresh object, so that the comparison sees what is in the file and not
                      // what the reader still holds in memory.
                      PersistanceSettingsHandler again;
                      again.load();
                      // Compares with what the reader took, not with "2.1.0", since the damage may
                      // have changed or removed the version. Whatever was taken must come back the
                      // same.
                      ASSERT_EQ(again.get().newUpdateVersion, reader.get().newUpdateVersion);
                      ASSERT_TRUE(again.get().onboardShown);
                  }});
}

TEST(Mutations, FavouritesAreReadOrNone)
{
    const auto file = getFavouritesFile(eDCType::Spaces);
    Favourites writer(eDCType::Spaces);
    // The names contain an ampersand and quotes, which the file has to keep apart from its own
    // syntax, and the last ID is far larger than the others.
    for (const auto id : {4, 11, 5'000'000})
        writer.set(id, "R & \"B\" " + juce::String(id), true);
    const auto saved = file.loadFileAsString().toStdString();
    ASSERT_NE(saved.find("fav2"), std::string::npos);

    runMutations({.reader = "favourites",
                  .seeds = {saved},
                  .read = [&](const std::string& bytes)
                  {
                      ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
                      Favourites reader(eDCType::Spaces);
                      reader.load(UserTreeLock());
                      // What it took must survive its own next save.
                      const bool kept = reader.contains(11);
                      // Favourite 4 may have survived or not; after this it must be there in
                      // either case, under its new name.
                      reader.set(4, "Cans", true);
                      Favourites again(eDCType::Spaces);
                      again.load(UserTreeLock());
                      ASSERT_TRUE(again.contains(4));
                      ASSERT_EQ(again.contains(11), kept);
                  }});
}

TEST(Mutations, ADoctypeIsReadWithItsEntitiesOrTheDocumentRefused)
{
    // Uses the entities in attribute values and in text, where they are expanded, and in a comment
    // and a CDATA section, where XML leaves them as they stand. With the second seed, the style
    // "&st0;" becomes "fill:#123;stroke:none".
    const std::string drawing = R"(<svg xmlns="&ns_svg;" xmlns:xlink="&ns_xlink;" width="40" height="30">)"
                                R"(<g style="&st0;"><rect width="8" height="5" title='&quoted;'/>&quoted; &amp;</g>)"
                                R"(<!-- &st0; --><![CDATA[&st0;]]></svg>)";
    // The first doctype only refers to an outside DTD. The second also declares four entities, in
    // both quote styles and with a comment between them; the value of "quoted" holds double quotes
    // itself, so they need escaping when written into an attribute in double quotes.
    const std::string seeds[] = {
        "<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
        " \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n<!-- Generated -->\n<svg width=\"4\"><g/></svg>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\" [\n"
        "  <!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n  <!ENTITY ns_xlink 'http://www.w3.org/1999/xlink'>\n"
        "  <!-- styles --><!ENTITY st0 \"fill:#123;stroke:none\"> <!ENTITY quoted 'say \"hi\"'>\n]>\n"
            + drawing,
    };

    runMutations({.reader = "doctype",
                  .seeds = {std::begin(seeds), std::end(seeds)},
                  .read = [](const std::string& bytes)
                  {
                      const auto text = decodeText(bytes);
                      // Undecodable text and a refused document both end up as a null root, which
                      // is an allowed result.
                      const auto root = text ? parseXml(*text, getDrawingVocabulary()) : nullptr;
                      if (root == nullptr)
                          return;

                      // What was taken, with its entities written out, reads again once the product has saved it.
                      ASSERT_NE(parseXml(root->toString(), getDrawingVocabulary()), nullptr);
                  }});
}

TEST(Mutations, EQTextsGiveFiniteSound)
{
    // A second seed with extreme values beside the default text. Band 0 gets 20, 24 and 0.1 for
    // frequency, gain and Q; band 1 gets 60, 16 and 3.1; the filter types count up from 3, and the
    // last field is true for even bands.
    EQBands steep;
    for (int band = 0; band < numEQBands; ++band)
        steep[band] = {20.0f * std::pow(3.0f, static_cast<float>(band)), 24.0f - 8.0f * static_cast<float>(band),
                       0.1f + 3.0f * static_cast<float>(band), static_cast<EQFilterType>(band + 3), band % 2 == 0};

    // The fixed seed gives the same noise in each run. nextFloat lies in 0 to 1, without 1, so the
    // samples spread from -1 up to just under 1.
    juce::Random random(7);
    juce::AudioBuffer<float> noise(2, 300);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample(channel, i, random.nextFloat() * 2.0f - 1.0f);

    int cases = 0;
    runMutations({.reader = "eq",
                  .seeds = {DefaultEQText, bandsToJSON(steep).toStdString()},
                  .read = [&](const std::string& bytes)
                  {
                      // As every text from outside, it has been decoded from a file, a state or a reply.
                      const auto text = decodeText(bytes).value_or("");
                      // Bands are checked only if the parser accepts the text; a refusal is not a
                      // failure.
                      EQBands bands;
                      if (bandsFromJSON(text, bands))
                      {
                          for (const auto& band : bands)
                              ASSERT_TRUE(std::isfinite(band.frequency) && std::isfinite(band.gain)
                                          && std::isfinite(band.Q));
                      }

                      // A new equaliser for each case, so that no filter memory from an earlier
                      // text can spoil or hide a result.
                      ParametricEQ eq;
                      // Alternates the rates, since a frequency can be below half of one rate and
                      // above half of the other: the first case runs at 96 kHz, the second at 44.1
                      // kHz.
                      eq.prepare(++cases % 2 == 0 ? 44100.0 : 96000.0);
                      // Set even if bandsFromJSON refused the text, and with an empty one if
                      // decoding failed: the sound must stay finite then too.
                      eq.setFromJSON(text);
                      // process works in place, so it gets a copy and the noise stays the same for
                      // the next case.
                      auto audio = noise;
                      eq.process(juce::dsp::AudioBlock<float>(audio));
                      ASSERT_TRUE(isFinite(audio)) << text;
                  }});
}
} // namespace
} // namespace ostrel::test
