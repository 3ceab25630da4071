/*
 * Writes bundles of compensations into the factory and user trees, starts a library on them and
 * checks which compensations it offers and what it logs. A bundle pairs a description, which lists
 * the compensations, with one data file that holds their responses. The tests patch single words
 * of that file at fixed offsets, so those offsets hold only for responses of two samples. Each
 * start builds a new library from what is on disk, so the files have to be written first.
 */
#include "tests/content/ContentTrees.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using CompensationsBundle = ContentTrees;

constexpr auto dataFile = "compensations.bin";

/** Where the words of a bundle lie whose responses have two samples. */
constexpr size_t count = 17, firstChannels = 72, firstLength = 76, firstSample = 80, firstMarker = 88, entrySize = 60;

// Overwrites four bytes in place, in the byte order of the machine, so the size of the data and
// the offsets behind the word stay the same.
std::string withWord(std::string data, size_t offset, juce::uint32 word)
{
    return data.replace(offset, sizeof word, reinterpret_cast<const char*>(&word), sizeof word);
}

TEST_F(CompensationsBundle, TheListDecidesAndTheUsersBundleReplacesTheFactorys)
{
    writeItem(factory("Compensations"), makeBundle({1}));
    writeItem(user("Compensations"), withoutFile(makeBundle({7, 8, 9}), dataFile));
    EXPECT_THAT(getKeys(start()->getAllCompensations()), ElementsAre(1));

    // The description of the first write is still in the folder and lists 7, 8 and 9. The data has
    // no 8, and its 12 is not listed, which leaves 7 and 9.
    writeItem(user("Compensations"), {{dataFile, makeBundleData({9, 7, 12})}});
    const auto library = start();

    EXPECT_THAT(getKeys(library->getAllCompensations()), ElementsAre(7, 9));
    EXPECT_EQ(library->getCompensation(9)->description.Name, "HP 9");
    EXPECT_EQ(library->getCompensationResponses(9)->at44100.getSample(0, 1), 9.0f);
    EXPECT_EQ(library->getCompensationResponses(9)->at48000.getSample(0, 1), -9.0f);
    EXPECT_EQ(library->getCompensationResponses(9)->at48000.getNumSamples(), 2);
}

TEST_F(CompensationsBundle, ADamagedOneIsLeftOutAsAWhole)
{
    writeItem(factory("Compensations"), makeBundle({1}));
    const auto bundle = makeBundle({7, 9});
    const auto data = bundle.at(dataFile);

    // Cutting at 19 bytes ends the data inside the count, which starts at 17. The second marker
    // lies at 88 + 60 = 148.
    const std::pair<const char*, std::string> cases[] = {
        {"header", "C" + data.substr(1)},
        {"no entries yet", data.substr(0, 19)},
        {"cut short", data.substr(0, data.size() - 1)},
        {"count", withWord(data, count, 0xffffffff)},
        {"channels", withWord(data, firstChannels, 2)},
        {"length of 2 GB", withWord(data, firstLength, 0x7ffffffc)},
        {"length of 4 GB", withWord(data, firstLength, 0xfffffffc)},
        {"odd length", withWord(data, firstLength, 6)},
        {"second entry's marker", withWord(data, firstMarker + entrySize, 0x9999)},
        {"last marker", withWord(data, data.size() - 4, 0)}};

    for (const auto& [fault, bytes] : cases)
    {
        // Each case expects exactly one message, so those of the case before must go.
        clearLogMessages();
        const auto file = writeItem(user("Compensations"), withFile(bundle, dataFile, bytes)).getChildFile(dataFile);
        EXPECT_THAT(getKeys(start()->getAllCompensations()), ElementsAre(1)) << fault;
        EXPECT_THAT(toVector(getLogMessages()), ElementsAre("Could not parse " + file.getFullPathName())) << fault;
    }
}

TEST_F(CompensationsBundle, AResponseThatIsNotFiniteIsLeftOutAlone)
{
    constexpr juce::uint32 infinity = 0x7f800000;
    writeItem(user("Compensations"),
              withFile(makeBundle({7, 9}), dataFile, withWord(makeBundleData({7, 9}), firstSample, infinity)));

    EXPECT_THAT(getKeys(start()->getAllCompensations()), ElementsAre(9));
    EXPECT_EQ(getLogMessages().size(), 1);
}

TEST_F(CompensationsBundle, AReloadReportsOnceItsCompensationsAreThere)
{
    const auto library = start();
    const auto single = writeItem(user("Compensations/3_Acme"), makeHeadphones(3, "Single"));
    EXPECT_TRUE(library->loadCompensationItemFolder(single));
    EXPECT_EQ(library->getCompensationResponses(3)->at48000.getSample(0, 0), 0.5f);

    writeItem(user("Compensations"), makeBundle({7}));
    user("Compensations/empty").createDirectory();
    std::atomic<bool> reported = false;
    library->restartCompensationsLoad({});
    // Checks for 7 inside the callback, since a report that came before the new compensations were
    // in place would go unnoticed afterwards.
    library->restartCompensationsLoad([&](bool done) { reported = done && library->getCompensation(7) != nullptr; });

    ASSERT_TRUE(waitUntil([&] { return reported.load(); }));
    // Compensation 3, loaded from a folder of its own, does not outlive the reload.
    EXPECT_THAT(getKeys(library->getAllCompensations()), ElementsAre(7));
    EXPECT_FALSE(user("Compensations/empty").exists());
}
} // namespace
} // namespace ostrel::test
