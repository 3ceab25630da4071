/*
 * Puts damaged state and favourites files on disk, runs the processor over them, and checks that
 * the damaged bytes are kept aside while readable files take their place. The state is read at the
 * start and written on closing. Favourites can be met by the start or by a click on a star, so the
 * order of damage, start(), clickStar() and close() decides which path a test takes.
 */
#include "content/VeridomeDCLoader.h"
#include "storage/AtomicWrite.h"
#include "storage/MessageLog.h"
#include "storage/UnreadableFile.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"
#include "tests/processor/ProcessorFixture.h"

namespace ostrel::test
{
namespace
{

using enum ParameterIndex;

juce::File getSpacesFavouritesFile()
{
    // The Favourites folder lies beside the folder that holds the state file, not inside it.
    return getStateFile().getParentDirectory().getSiblingFile("Favourites").getChildFile("Spaces.xml");
}

void writeDamagedBytes(const juce::File& file, const std::string& bytes)
{
    // The damage may be written before any start has created the folder.
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}

std::string readAllBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return std::string(asBytes(block));
}

/** The bytes of the files kept aside from this one, the oldest first. */
std::vector<std::string> readKeptAside(const juce::File& file)
{
    std::vector<std::string> kept;
    for (const auto& aside : UnreadableFile(file).findKeptAside())
        kept.push_back(readAllBytes(aside));
    return kept;
}

/** Not XML, and not even text. */
std::string makeDamagedState(int variant)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the literal, so its final zero byte survives. A plain
    // character pointer would end there. The variant makes each round's bytes distinct.
    return std::string{"<PlugInState ProductName=\"Ambirex 2\"><parameters>\xff\xfe\x00"sv} + std::to_string(variant);
}

std::string makeDamagedFavourites(int variant)
{
    // Ends inside an attribute value, so no XML parser can accept it.
    return "<Favourites><fav0 ID=\"" + std::to_string(variant) + "\" Name=\"Cut";
}

class KeptAside : public ProcessorFixture
{
protected:
    void clickStar(juce::int64 id, bool on) { processor->getContentLibrary().setFavouriteSpace(id, on); }

    /** As a host ends: it saves, then the processor goes. */
    void close()
    {
        saveState();
        processor.reset();
    }
};

TEST_F(KeptAside, ADamagedStateAndDamagedFavouritesAreKeptByteForByteAndGoodOnesWrittenBeside)
{
    writeDamagedBytes(getStateFile(), makeDamagedState(0));
    writeDamagedBytes(getSpacesFavouritesFile(), makeDamagedFavourites(0));
    // Ensures that the paths looked for below were logged by this run.
    clearLogMessages();

    start();
    EXPECT_EQ(getId(kSelectedEnvironment), ids::studio) << "The defaults hold";
    set(Volume, -5.0f);
    clickStar(ids::hall, true);
    close();

    for (const auto& [file, bytes] : {std::pair(getStateFile(), makeDamagedState(0)),
                                      std::pair(getSpacesFavouritesFile(), makeDamagedFavourites(0))})
    {
        // Exactly one copy per file, with the same bytes. The log must also name its full path, so
        // that a user can find it.
        EXPECT_THAT(readKeptAside(file), testing::ElementsAre(bytes)) << file.getFileName();
        for (const auto& aside : UnreadableFile(file).findKeptAside())
            EXPECT_TRUE(getLogMessages().joinIntoString("\n").contains(aside.getFullPathName())) << file.getFileName();
    }

    const auto state = loadXmlFile(getStateFile(), getStateVocabulary());
    ASSERT_NE(state, nullptr);
    EXPECT_THAT(state->toString().toStdString(), testing::HasSubstr(R"(<PARAM id="Volume" value="-5.0"/>)"));
    EXPECT_THAT(readAllBytes(getSpacesFavouritesFile()), testing::HasSubstr(R"(<fav0 ID="12")"));

    // A second start shows that the new files can be read back, not only that they hold the right
    // text.
    start();
    EXPECT_FLOAT_EQ(get(Volume), -5.0f);
    EXPECT_TRUE(processor->getContentLibrary().getSpace(ids::hall)->isFavourite);
}

TEST_F(KeptAside, OnlyTheNewestFewAreKeptWhetherTheStartOrTheStarMeetsTheDamage)
{
    // Two more rounds than copies are kept, so the two oldest of each file must be gone at the
    // end.
    constexpr int rounds = UnreadableFile::keptAside + 2;
    std::vector<std::string> states, favourites;

    for (int round = 0; round < rounds; ++round)
    {
        states.push_back(makeDamagedState(round));
        writeDamagedBytes(getStateFile(), states.back());
        // This start meets the damaged state, while the favourites are still readable: they are
        // missing in the first round and were rewritten by the click in later ones.
        start();

        // Damaged after the start read it, so that the click meets it.
        favourites.push_back(makeDamagedFavourites(round));
        writeDamagedBytes(getSpacesFavouritesFile(), favourites.back());
        // Even rounds set the star and odd rounds clear it, so both kinds of click meet a damaged
        // file.
        clickStar(ids::studio, round % 2 == 0);
        close();

        EXPECT_NE(loadXmlFile(getSpacesFavouritesFile(), getFavouritesVocabulary()), nullptr);
    }

    // Compares with the last keptAside entries, oldest first, so both the choice of copies and
    // their order are checked.
    EXPECT_THAT(readKeptAside(getStateFile()),
                testing::ElementsAreArray(states.end() - UnreadableFile::keptAside, states.end()));
    EXPECT_THAT(readKeptAside(getSpacesFavouritesFile()),
                testing::ElementsAreArray(favourites.end() - UnreadableFile::keptAside, favourites.end()));
}

TEST_F(KeptAside, AGoodOrMissingFileIsNeverMoved)
{
    start();
    clickStar(ids::hall, true);
    close();
    // The second start reads the files that the first run wrote, where the first found none.
    // Neither case may leave a copy aside.
    start();
    close();

    EXPECT_TRUE(readKeptAside(getStateFile()).empty());
    EXPECT_TRUE(readKeptAside(getSpacesFavouritesFile()).empty());
    EXPECT_TRUE(processor == nullptr && getStateFile().existsAsFile() && getSpacesFavouritesFile().existsAsFile());
}

} // namespace
} // namespace ostrel::test
