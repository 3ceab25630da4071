/*
 * Lays out user folders on disk as installs, crashes or earlier sessions would leave them, starts
 * a library on them and compares what it holds, and what it writes back, with exact values.
 * Several tests start more than one library on the same folders, either in turn or side by side,
 * because the files are the only state that the instances share. The last test needs no items: it
 * passes room settings from one library to another as JSON text.
 */
#include "constants/DefaultEQ.h"
#include "content/files/ContentLocations.h"
#include "content/files/PersistentStateFile.h"
#include "content/files/StagingFolder.h"
#include "images/MRImagesContainer.h"
#include "storage/Json.h"
#include "tests/content/ContentTrees.h"

#include <thread>

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using UserFiles = ContentTrees;

TEST_F(UserFiles, KindsHaveTheirFolders)
{
    EXPECT_EQ(getUserContentFolder(eDCType::PlaybackSystem), juce::File());
    // This stands between the two calls on purpose: asking for a kind without a user folder must
    // create nothing, while the Settings folder is expected to exist right after it is asked for.
    EXPECT_FALSE(getUserRootFolder().exists());
    EXPECT_TRUE(getUserContentFolder(eDCType::Settings) == user("Settings") && user("Settings").isDirectory());
    EXPECT_EQ(getFactoryContentFolder(eDCType::News), factory("Compensations"));
}

TEST_F(UserFiles, CleaningDeletesOnlyItemFoldersWithNothingVisible)
{
    // A folder with nothing but a dot file counts as empty and goes. One visible file beside it,
    // even without content, is enough to keep the folder.
    writeItem(user("Spaces/hidden"), {{".a", ""}});
    writeItem(user("Spaces/kept"), {{".a", ""}, {"b", ""}});
    writeItem(user("Compensations/other-kind"), {});
    // This object has to live until the end of the test, so that its folder is in use while the
    // cleaning runs.
    const StagingFolder ofAnotherInstance(user("Spaces"));
    cleanUserContentFolders(true);

    EXPECT_THAT(toVector(findItemFolders(user("Spaces"))), ElementsAre(user("Spaces/kept")));
    EXPECT_TRUE(user("Compensations/other-kind").exists());
    // The parent of any child is the staging folder itself, which must have survived.
    EXPECT_TRUE(ofAnotherInstance.getChild("x").getParentDirectory().exists());
}

TEST_F(UserFiles, TheNextStartMendsWhatACrashHasLeft)
{
    // A folder that was set aside comes back under its own name only if nothing has taken its
    // place. 1_A has no successor and is restored, while 2_B exists already, so the old copy of it
    // is dropped.
    writeItem(user("Spaces/.previous-1_A"), makeSpace(1, "Set aside, with no successor"));
    writeItem(user("Spaces/.previous-2_B"), makeSpace(2, "Old"));
    writeItem(user("Spaces/2_B"), makeSpace(2, "New", 2));
    writeItem(user(".previous-Compensations"), makeBundle({7}));
    // An empty Compensations folder is no successor, so the bundle set aside next to it must still
    // come back with compensation 7.
    user("Compensations").createDirectory();
    // The age is set after the files are written, since writing them would renew the folder's
    // time. At two days old it is removed at the start, while the fresh staging folder below is
    // left alone.
    writeItem(user("Spaces/.staging-abandoned"), makeSpace(3, "Half done"))
        .setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::days(2));
    writeItem(user("Spaces/.staging-in-use"), makeSpace(4, "Another instance's"));
    const auto library = start();

    EXPECT_THAT(getKeys(library->getAllSpaces()), ElementsAre(1, 2));
    EXPECT_EQ(library->getSpace(2)->Name, "New");
    EXPECT_NE(library->getCompensation(7), nullptr);
    EXPECT_THAT(toVector(findChildren(user("Spaces"), juce::File::findDirectories)),
                ElementsAre(user("Spaces/.staging-in-use"), user("Spaces/1_A"), user("Spaces/2_B")));
}

TEST_F(UserFiles, TheStateFileIsWrittenAndRead)
{
    const auto isState = [](const juce::XmlElement& root) { return root.hasTagName("PlugInState"); };
    EXPECT_EQ(loadPersistentStateXml(isState), nullptr);
    savePersistentStateXml(juce::XmlElement("PlugInState"));

    EXPECT_EQ(user("Settings/PersistentState.xml").loadFileAsString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PlugInState/>\r\n");
    const auto state = loadPersistentStateXml(isState);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->hasTagName("PlugInState"));

    // Saving does not look at the root's name. Only the predicate given to the load refuses it.
    savePersistentStateXml(juce::XmlElement("State"));
    EXPECT_EQ(loadPersistentStateXml(isState), nullptr) << "A root of another kind of file";
}

TEST_F(UserFiles, FavouritesKeepTheirFormAndItemsThatAreNotInstalled)
{
    // The list for spaces holds an ID beyond 32 bits twice, an entry with no ID and an element
    // that is no favourite. The list for headphones has the wrong root, so its entry for 4 must
    // not count.
    writeItem(
        user("Favourites"),
        {{"Headphones.xml", R"(<Other><fav0 ID="4"/></Other>)"},
         {"Spaces.xml",
          R"(<Favourites><fav7 ID="5000000000" Name="A"/><fav1 ID="5000000000" Name="B"/><fav2 ID="11"/><fav0 Name="D"/>)"
          R"(<other ID="12" Name="E"/></Favourites>)"}});
    writeItem(user("Spaces/4"), makeSpace(4, "R & B"));
    writeItem(user("Spaces/11"), makeSpace(11, "Hall"));
    writeItem(user("Headphones/4"), makeHeadphones(4, "Cans"));
    const auto library = start();
    EXPECT_TRUE(library->getSpace(11)->isFavourite);
    EXPECT_FALSE(library->isFavouriteHeadphones(4));

    library->setFavouriteSpace(4, true);
    // The repeated call must not add a second entry for 4.
    library->setFavouriteSpace(4, true);
    library->setFavouriteSpace(11, false);

    EXPECT_FALSE(library->getSpace(11)->isFavourite);
    // Entries come out in the order of their IDs and numbered anew from fav0. The one without an
    // ID is kept as -1, the first of the two names for 5000000000 wins, 11 is gone, and 4 takes
    // its name from the installed space.
    EXPECT_EQ(user("Favourites/Spaces.xml").loadFileAsString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Favourites>\r\n"
              "  <fav0 ID=\"-1\" Name=\"D\"/>\r\n"
              "  <fav1 ID=\"4\" Name=\"R &amp; B\"/>\r\n"
              "  <fav2 ID=\"5000000000\" Name=\"A\"/>\r\n</Favourites>\r\n");
}

TEST_F(UserFiles, InstancesDoNotLoseEachOthersFavourites)
{
    constexpr int numInstances = 6;
    std::vector<std::unique_ptr<VeridomeDCLoader>> libraries;

    for (int id = 0; id < numInstances; ++id)
    {
        writeItem(user("Headphones").getChildFile(juce::String(id)), makeHeadphones(id, "Cans"));
        // Every library starts before any favourite is set, so none has read the others' choices
        // when it writes its own.
        libraries.push_back(start());
    }

    std::vector<std::jthread> threads;

    // The ID is captured by value because the loop goes on changing it while the threads run.
    for (int id = 0; id < numInstances; ++id)
        threads.emplace_back([&, id] { libraries[id]->setFavouriteHeadphones(id, true); });

    // Destroying a jthread joins it, so all the writes are done before the next start reads the
    // file.
    threads.clear();

    for (const auto& [id, headphones] : start()->getAllHeadphones())
        EXPECT_TRUE(headphones->description.isFavourite) << id;
}

TEST_F(UserFiles, AdsTakeTurnsFromStartToStart)
{
    EXPECT_EQ(start()->nextAd().ID, 0);
    EXPECT_FALSE(user("Ads/Ads.json").exists());

    // The last ad, 15, is not in the list. The turn then begins with 10, though 20 is listed
    // first, and goes on to 20 and back to 10.
    writeItem(
        user("Ads"),
        {{"10/splash.jpg", makeJpeg()},
         {"Ads.json",
          R"({"last_ad": 15, "ads": [{"ID": 20}, {"ID": 10, "splash": {"img": "x", "url": "https://ostrel.example/a"}}]})"}});

    const auto first = start()->nextAd();
    // The width is makeJpeg's default, so the picture came from the file in folder 10 and not from
    // the "x" in the text. The right sky has no file and keeps just a name.
    EXPECT_EQ(first.splash.image->getWidth(), 16.0f);
    EXPECT_EQ(first.splash.url.toString(true), "https://ostrel.example/a");
    EXPECT_EQ(first.sky_right.image, nullptr);
    EXPECT_EQ(first.sky_right.img, "10skyR_jpg");
    EXPECT_EQ(start()->nextAd().ID, 20);
    EXPECT_EQ(start()->nextAd().ID, 10);
}

TEST_F(UserFiles, RoomSettingsStartFromTheDefaultsAndTravelAsText)
{
    VeridomeDCLoader library, restored;
    EXPECT_EQ(library.getRoomEQ(1), DefaultEQText);
    EXPECT_EQ(library.getRoominess(1), 1.0f);

    library.setRoomEQBand(2, 0, 80.0f, 0.5f, -3.0f);
    library.setRoomEQBandOn(2, 0, false);
    library.setRoomEQBand(2, 7, 1.0f, 1.0f, 1.0f);
    // No band has the number -1. The call must pass without touching the bands that the text below
    // shows.
    library.setRoomEQBandOn(2, -1, false);
    library.setRoomEQOn(2, false);
    library.setRoominess(2, 0.25f);
    restored.setRoomEQBundle(toJsonText(library.getRoomEQBundle()));
    restored.setRoominessBundle(toJsonText(library.getRoominessBundle()));

    // The text puts a band's third argument before its second, so 80, 0.5 and -3 read as 80.00,
    // -3.00, 0.50, and the closing 0 is the band switched off. The leading `true` belongs to the
    // room before, which stays on.
    EXPECT_THAT(toJsonText(restored.getRoomEQBundle(), JsonLayout::Compact).toStdString(),
                HasSubstr(R"("eq_on":true},{"ID":2,"eq":"[[80.00,-3.00,0.50,3,0],[250.00,0.00,1.00,8,1],)"));
    EXPECT_FALSE(restored.isRoomEQOn(2));
    EXPECT_EQ(restored.getRoominess(2), 0.25f);

    restored.resetRoomEQ(2);
    // Text that cannot be parsed does not leave the earlier 0.25 in place: the value falls back to
    // the default of 1.
    restored.setRoominessBundle("no JSON");
    EXPECT_TRUE(restored.isRoomEQOn(2) && restored.getRoomEQ(2) == DefaultEQText);
    EXPECT_EQ(restored.getRoominess(2), 1.0f);
}
} // namespace
} // namespace ostrel::test
