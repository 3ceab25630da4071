/*
 * Packs items with an oversized tile into zips, has the downloader fetch and install them from the
 * test server, then starts a library on the installed folders. The items must load and play, with
 * the tile as the only picture of those checked that is missing.
 */
#include "images/ImageHeader.h"
#include "images/MRImagesContainer.h"
#include "tests/content/ContentServer.h"
#include "tests/content/items/LargePictures.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{
using tools::HttpReply;

struct RefusedPictures : ContentServer
{
    /** The JPEG of that size as a file in one colour, as it would come in a package. */
    static std::string makeLargeJpeg(int width, int height)
    {
        const auto file = getSandboxFolder().getChildFile("Large.jpg");
        EXPECT_TRUE(writeLargePicture(file, PictureFormat::baselineJpeg, width, height, PictureFill::flat));
        juce::MemoryBlock bytes;
        EXPECT_TRUE(file.loadFileAsData(bytes));
        return {static_cast<const char*>(bytes.getData()), bytes.getSize()};
    }

    DownloadResult install(int id, const ContentDescription& record, const FileSet& files)
    {
        // The reply has to be in place before the download starts, as the request may come at
        // once.
        serve(HttpReply::content(makeZip(files)));
        juce::StringArray ignored;
        // The kind is the record's own index cast to eDCType, so both must number the kinds in the
        // same order.
        EXPECT_EQ(downloader->startDownload(id, static_cast<eDCType>(record.index()), server.getUrl("/item.zip"),
                                            ignored, record),
                  0);

        std::vector<DownloadResult> results;
        // The condition stores the results in the same step that tests them, so the batch that
        // ends the wait is the one read below. After a timeout the vector is empty and `at(0)`
        // throws.
        EXPECT_TRUE(waitUntil([&] { return !(results = downloader->takeResults()).empty(); }));
        downloader->removeDownload(results.at(0).id);
        return results.at(0);
    }
};

TEST_F(RefusedPictures, AnItemWhoseTileIsTooLargeIsInstalledAndTakenWithoutThatPicture)
{
    const auto tooWide = makeLargeJpeg(PictureLimits::side + 1, 8);
    // The division rounds down, so one more row is the least that passes the pixel limit at full
    // width. With a side of 100 and a limit of 2050 pixels it gives 20 + 1 rows, or 2100 pixels.
    const auto tooManyPixels =
        makeLargeJpeg(PictureLimits::side, static_cast<int>(PictureLimits::pixels / PictureLimits::side) + 1);

    // Each was refused as a whole, at installation and at every start, while a damaged picture was let through.
    for (const auto& [name, tile] : {std::pair("Too wide", tooWide), {"Too many pixels", tooManyPixels}})
    {
        SCOPED_TRACE(name);
        const auto space = install(12, list(12, name), withFile(makeSpace(12, name), "Tile 1.jpg", tile));
        const auto headphones = install(13, list<HeadphonesContentDescription>(13, name),
                                        withFile(makeHeadphones(13, name), "Tile 1.jpg", tile));
        ASSERT_TRUE(space.success && headphones.success);

        const auto library = start();
        ASSERT_TRUE(library->loadSpaceFolder(space.installedPath, true));
        ASSERT_TRUE(library->loadHeadphoneFolder(headphones.installedPath, true));

        const auto& pictures = library->getImages();
        const auto installedSpace = library->getSpace(12);
        const auto installedHeadphones = library->getHeadphones(13);
        EXPECT_TRUE(installedSpace->isPlayable() && installedHeadphones->description.isPlayable());
        EXPECT_EQ(pictures.getImage(installedSpace->TileImage), nullptr);
        EXPECT_EQ(pictures.getImage(installedHeadphones->description.TileImage), nullptr);
        EXPECT_NE(pictures.getImage(installedSpace->PreviewDialogImage), nullptr);
        // System 7 is the "Near" that makeSpace writes, so its filters must have loaded too.
        EXPECT_NE(library->getRenderInputs({.spaceId = 12, .playbackSystemId = 7}, 48000.0).diffuse, nullptr);
    }
}
} // namespace
} // namespace ostrel::test
