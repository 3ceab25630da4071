/*
 * Checks the preview, news and advertisement updates, which fetch pictures from the test server
 * and store them beside a description. The update helper returns the folders that changed, the ids
 * that were listed and the full items to fetch next, and checks for leftovers each time. Most
 * tests arrange what is on disk, run an update with a small list, and then compare folders, ids or
 * a freshly started library. Several run a second update to tell new work from work already done.
 */
#include "content/files/ContentLocations.h"
#include "images/MRImagesContainer.h"
#include "tests/content/ContentServer.h"

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using tools::Delivery;
using tools::HttpReply;

struct PreviewsAndNews : ContentServer
{
    static bool never() { return false; }

    PreviewsUpdate update(const std::vector<SpaceContentDescription>& listed, const StopCheck& shouldStop = never)
    {
        auto outcome = downloader->updateSpacePreviews(listed, shouldStop);
        EXPECT_THAT(toVector(findLeftovers()), IsEmpty());
        return outcome;
    }

    static SpaceContentDescription automatic(SpaceContentDescription space)
    {
        space.autoDownload = true;
        return space;
    }

    // Walks the items in the order of their keys, which are sort positions, so the ids come out in
    // the order of fetching.
    static std::vector<juce::int64> getIdsToFetch(const PreviewsUpdate& outcome)
    {
        std::vector<juce::int64> ids;

        for (const auto& [sort, item] : outcome.itemsToFetch)
            ids.push_back(item.id);

        return ids;
    }

    bool updateNews(int id)
    {
        return downloader->updateNews({.ID = id, .Title = "Title", .ImgName = server.getUrl("/news")}, never);
    }

    // Ways in which a picture can fail: an error status, content that is no picture, a header that
    // claims 3.6 billion pixels, a body cut short and a dropped connection.
    const std::vector<HttpReply> pictureFailures{
        HttpReply::empty(404), HttpReply::content("<html>"), HttpReply::content(makePngHeader(60000, 60000)),
        HttpReply::content(makeJpeg()).delivered(Delivery::cutShort), HttpReply::empty(200).delivered(Delivery::drop)};
};

TEST_F(PreviewsAndNews, APreviewIsFetchedOnceAndThenFollowsTheSortOrder)
{
    const auto folder = user("Spaces/1_Big_hall");
    // Two pictures are requested and each is stored in a normal and a 2x size.
    EXPECT_THAT(toVector(update({list(1, "Big hall")}).changedFolders), ElementsAre(folder));
    EXPECT_THAT(getKeys(readTree(folder)), ElementsAre("Description.json", "PreviewImage.jpg", "PreviewImage2x.jpg",
                                                       "TileImage.jpg", "TileImage2x.jpg"));
    EXPECT_THAT(toVector(update({list(1, "Big hall")}).changedFolders), IsEmpty());
    EXPECT_THAT(toVector(update({list(1, "Big hall", 1, 4)}).changedFolders), ElementsAre(folder));
    // Both requests belong to the first update. The repeat changed nothing, and the new sort
    // position was written without fetching a picture again.
    EXPECT_EQ(server.getRequests().size(), 2u);

    downloader->updateHeadphonePreviews({list<HeadphonesContentDescription>(2, "Cans")}, never);
    const auto library = start();
    library->registerContentImages();
    EXPECT_TRUE(library->getSpace(1)->isPreview() && library->getHeadphones(2)->description.isPreview());
    EXPECT_EQ(library->getSpace(1)->Sort, 4);
    EXPECT_EQ(library->getImages().getImage(library->getSpace(1)->TileImage)->getWidth(), 8.0f);

    // A new version under another name replaces the old folder instead of adding a second one for
    // id 1.
    update({list(1, "Renamed", 2)});
    EXPECT_THAT(toVector(findItemFolders(user("Spaces"))), ElementsAre(user("Spaces/1_Renamed")));
}

TEST_F(PreviewsAndNews, MarkedPreviewsAreFetchedInSortOrderOneToAPosition)
{
    const std::vector listed{automatic(list(1, "A", 1, 9)), automatic(list(2, "B", 1, 3)),
                             automatic(list(3, "C", 1, 3)), list(4, "D")};

    // B and C share position 3 and the first one listed keeps it; A follows at position 9, and D
    // is not marked. The repeat gives the same answer although the previews are now on disk, so
    // fetching does not depend on a preview being new.
    EXPECT_THAT(getIdsToFetch(update(listed)), ElementsAre(2, 1));
    EXPECT_THAT(getIdsToFetch(update(listed)), ElementsAre(2, 1));
}

TEST_F(PreviewsAndNews, APlayableItemStaysAndOnlyItsSuccessorIsAskedFor)
{
    // Items 1 and 3 match the listed version, 5 is ahead of it, and 2 and 4 are behind version 2.
    // Factory items count like those of the user.
    writeItem(user("Spaces/1_Old_name"), makeSpace(1, "Current", 1, 1));
    writeItem(user("Spaces/2_B"), makeSpace(2, "Outdated"));
    writeItem(factory("Spaces/3_C"), makeSpace(3, "Current"));
    writeItem(factory("Spaces/4_D"), makeSpace(4, "Outdated"));
    writeItem(factory("Spaces/5_E"), makeSpace(5, "Ahead", 2));
    const auto before = readTree(getSandboxFolder());

    const auto outcome = update({automatic(list(1, "A", 1, 1)), list(2, "B", 2, 2), automatic(list(3, "C", 1, 3)),
                                 list(4, "D", 2, 4), automatic(list(5, "E", 1, 5))});

    // Neither 2 nor 4 is marked for automatic download; being installed in an older version is
    // enough. Marked items 1, 3 and 5 are left alone.
    EXPECT_THAT(getIdsToFetch(outcome), ElementsAre(2, 4));
    EXPECT_THAT(toVector(outcome.listedIds), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(readTree(getSandboxFolder()) == before);

    // A change of position alone reaches the stored description, while the item keeps its playback
    // systems and stays under its id.
    update({list(1, "A", 1, 6)});
    EXPECT_EQ(start()->getSpace(1)->Sort, 6);
    EXPECT_EQ(start()->getSpace(1)->playbackSystems.size(), 2u);
}

TEST_F(PreviewsAndNews, AnItemWhosePicturesFailIsStillListedAndKeepsItsOldPreview)
{
    update({list(1, "A")});
    const auto before = readTree(getUserRootFolder());

    for (const auto& failure : pictureFailures)
    {
        // The handler holds its own copy of the reply, so it does not depend on the loop or on the
        // fixture's vector. One picture fails and the others arrive, which must not produce half a
        // preview.
        server.setHandler([failure](const tools::HttpRequest& request)
                          { return request.path == "/wide" ? failure : HttpReply::content(makeJpeg()); });
        const auto outcome = update({list(1, "A", 2), automatic(list(2, "B"))});

        EXPECT_THAT(toVector(outcome.listedIds), ElementsAre(1, 2));
        // Item 2 is marked, yet it is not queued because its preview could not be stored.
        EXPECT_TRUE(outcome.changedFolders.isEmpty() && outcome.itemsToFetch.empty());
        EXPECT_TRUE(readTree(getUserRootFolder()) == before);
    }
}

TEST_F(PreviewsAndNews, AStoppedUpdateStillListsEverything)
{
    serve(HttpReply::content(makeJpeg()).delivered(Delivery::stall));
    // The stop check turns true once the first request has arrived, which ends the stalled
    // transfer and prevents further ones. Item 2 is still listed although its turn never came.
    const auto outcome = update({list(1, "A"), list(2, "B")}, [&] { return !server.getRequests().empty(); });

    EXPECT_THAT(toVector(outcome.listedIds), ElementsAre(1, 2));
    EXPECT_EQ(server.getRequests().size(), 1u);
}

TEST_F(PreviewsAndNews, APreviewGivesWayToAnItemInstalledMeanwhile)
{
    server.setHandler(
        [](const tools::HttpRequest&)
        {
            // Installs the full item while the update is waiting for a picture, so the update must
            // look at the disk again before it stores the preview or queues the item.
            writeItem(user("Spaces/1_A"), makeSpace(1, "A"));
            return HttpReply::content(makeJpeg());
        });

    EXPECT_THAT(getIdsToFetch(update({automatic(list(1, "A"))})), IsEmpty());
    EXPECT_TRUE(start()->getSpace(1)->isPlayable());
}

TEST_F(PreviewsAndNews, NewsStayReadUntilAnotherItemHasArrived)
{
    const auto library = start();
    const auto reload = [&]
    {
        library->reloadNews();
        return std::pair(library->getNews().value().ID, library->getNews().value().WasRead);
    };

    ASSERT_TRUE(updateNews(5));
    EXPECT_EQ(reload(), std::pair(5LL, false));
    EXPECT_EQ(library->getImages().getImage(library->getNews()->ImgName)->getWidth(), 8.0f);

    library->markNewsRead();
    EXPECT_TRUE(library->getNews()->WasRead);
    // Fetching the same id again must not reset the read mark; item 6 further down starts unread.
    ASSERT_TRUE(updateNews(5));
    EXPECT_EQ(reload(), std::pair(5LL, true));

    const auto before = readTree(getUserRootFolder());
    EXPECT_THAT(getKeys(before), ElementsAre("News/News.json", "News/NewsImage.jpg", "News/NewsImage2x.jpg"));

    for (const auto& failure : pictureFailures)
    {
        serve(failure);
        EXPECT_FALSE(updateNews(6));
        EXPECT_TRUE(readTree(getUserRootFolder()) == before);
    }

    serve(HttpReply::content(makeJpeg(32, 8)));
    ASSERT_TRUE(updateNews(6));
    EXPECT_EQ(reload(), std::pair(6LL, false));
    // The width is half the 32 pixels of the picture, as the library reports the size for the
    // normal scale.
    EXPECT_EQ(library->getImages().getImage(library->getNews()->ImgName)->getWidth(), 16.0f);
}

TEST_F(PreviewsAndNews, AdsAreReplacedAsAWholeWithThePicturesThatArrive)
{
    writeItem(user("Ads"), {{"Ads.json", R"({"ads": [{"ID": 1}]})"}, {"1/splash.jpg", makeJpeg()}});
    // One link works and the other cannot be fetched, so the update must succeed with the splash
    // picture alone.
    const AdsDescription catalogue{
        .ads = {{7, {.ID = 7, .splash = {server.getUrl("/splash")}, .sky_left = {"no link"}}}}};

    // A stopped update returns false and leaves the old advertisements usable.
    EXPECT_FALSE(downloader->updateAds(catalogue, [] { return true; }));
    EXPECT_NE(start()->nextAd().splash.image, nullptr);

    EXPECT_TRUE(downloader->updateAds(catalogue, never));
    // The folder of advertisement 1 is gone, so the new catalogue replaces the old one and is not
    // merged with it.
    EXPECT_THAT(getKeys(readTree(getUserRootFolder())),
                ElementsAre("Ads/7/splash.jpg", "Ads/7/splash2x.jpg", "Ads/Ads.json"));
    EXPECT_EQ(start()->nextAd().splash.image->getWidth(), 8.0f);
}
} // namespace
} // namespace ostrel::test
