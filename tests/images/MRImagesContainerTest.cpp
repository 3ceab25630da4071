/*
 * Follows pictures through the store, from file names and keys to the pixels that a view draws.
 * Bitmaps can be decoded on the spot with getBestImageForScale, or asked for with getImageToDraw,
 * which returns what is ready and has a DecodingThread make the rest; drawings from folders go
 * through find in the same way. Both report by a call on the message thread, so the tests pump
 * messages until it comes and then ask again. Further tests split pictures into scales, destroy
 * the decoding thread while it works, and check the averaging in reducePicture.
 */
#include "images/MRImagesContainer.h"

#include "images/DrawnDrawing.h"
#include "images/DrawnPicture.h"
#include "images/ImageFiles.h"
#include "images/ImageKeys.h"
#include "tests/content/items/TinyItems.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

#include <atomic>
#include <gmock/gmock.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <latch>
#include <set>
#include <thread>

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::Key;

/** The images of `svg` at `sizes`, as the store's worker makes them. */
std::optional<std::vector<juce::Image>> drawAt(const char* svg, std::span<const MultiResImage::Size> sizes)
{
    // The text must be well-formed XML that gives a drawing, as both results are dereferenced. The
    // images come in the order of the sizes, one for each.
    const auto drawing = juce::Drawable::createFromSVG(*juce::parseXML(svg));
    std::vector<juce::Image> images;
    for (const auto size : sizes)
        images.push_back(rasterizeDrawing(*drawing, size));
    return images;
}

// The members are built in this order and destroyed in reverse, so the store goes while JUCE's
// message manager still exists.
struct ImageStore : testing::Test
{
    // Writes the files into the folder and loads it. The result counts entries, not files: a
    // picture and its 2x version make one.
    int load(const FileSet& files) { return store.loadImagesFromFolder(writeItem(folder, files)); }

    juce::Image draw(const char* key, float scale = 1.0f) const
    {
        // The scale is a copy, as getBestImageForScale writes into it the scale that it chose.
        // Callers that need the chosen scale call it directly.
        return store.getImage(key)->getBitmaps()->getBestImageForScale(scale);
    }

    /** Has the store make a drawing from a folder at `pixels`, as a view draws it, and waits until it is made; null
        for a refused one. The calls that say that it is ready come on the message thread. */
    juce::Image makeDrawing(const char* key, MultiResImage::Size pixels) const
    {
        auto* drawing = store.getImage(key)->getOutsideDrawing();

        for (;;)
        {
            // The flag is shared with the callback, which may still be called after the wait has
            // timed out and this function has returned.
            const auto ready = std::make_shared<bool>(false);
            const auto image =
                drawing->find(pixels,
                              [ready]
                              {
                                  EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
                                  *ready = true;
                              });
            // The loop ends when the image has exactly the size asked for, when the drawing is
            // refused, or when no call comes in time. In that last case the image returned may be
            // null or of another size, so callers check its bounds.
            if ((image.getWidth() == pixels.width && image.getHeight() == pixels.height) || drawing->isRefused()
                || !pumpUntil([&] { return *ready; }))
                return drawing->isRefused() ? juce::Image() : image;
        }
    }

    juce::ScopedJuceInitialiser_GUI framework;
    // The folder's name becomes the start of each key, without its underscore: Tile.jpg in here is
    // found as Space42Tile_jpg.
    juce::File folder = getSandboxFolder().getChildFile("Space_42");
    MRImagesContainer store;
};

/** Draws an entry as a view does, and counts the calls that say that the picture is ready, which must come on the
    message thread. */
struct Drawer
{
    juce::Image draw(const MultiResImage& entry, float& scale) { return draw(entry, scale, nullptr); }

    /** Until the picture asked for is ready, or no further call is to come. A decode that was on its way for a smaller
        size calls first, and the next draw asks again, as the repaint after it does. */
    juce::Image drawWhenReady(const MultiResImage& entry, float& scale)
    {
        // Each draw overwrites the scale with the one it chose, so the wish is kept here and
        // restored before every attempt.
        const auto asked = scale;

        for (;;)
        {
            // Taken before the draw, so that a call made at any time after the request is noticed.
            const auto callsBefore = calls;
            bool willCall = false;
            scale = asked;

            // Three things end the loop: a picture at least as fine as asked for, an entry that
            // kept no callback and so has nothing more to deliver, or a wait that timed out.
            if (auto image = draw(entry, scale, &willCall);
                (image.isValid() && scale >= asked) || !willCall || !pumpUntil([&] { return calls > callsBefore; }))
                return image;
        }
    }

    // The callbacks hold a plain pointer to the Drawer, so it has to outlive every call that is
    // still to come.
    int calls = 0;

private:
    /** `willCall`, unless null, tells whether the entry kept the call to make once a decode is over. */
    juce::Image draw(const MultiResImage& entry, float& scale, bool* willCall)
    {
        // Its value is never used, only its number of owners. The callback holds a copy, so once
        // getImageToDraw has returned a count above 1 means that the entry kept the callback, and
        // a count of 1 that it dropped it.
        const auto kept = std::make_shared<bool>();
        auto image =
            entry.getImageToDraw(scale,
                                 [this, kept]
                                 {
                                     EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
                                     ++calls;
                                 });
        if (willCall != nullptr)
            *willCall = kept.use_count() > 1;
        return image;
    }
};

/** Alternate black and white pixels. */
std::string makeCheckerboardPng(int width, int height)
{
    // Neighbours always differ, so averaging any square of even side gives mid grey: two black and
    // two white pixels make (510 + 2) / 4 = 128, or 0x80.
    juce::Image board(juce::Image::ARGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.setPixelAt(x, y, (x + y) % 2 == 0 ? juce::Colours::black : juce::Colours::white);

    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(board, png);
    return {static_cast<const char*>(png.getData()), png.getDataSize()};
}

TEST(ImageKeys, ScaleTagsAreParsedAndWritten)
{
    // An empty base and a scale of 0 mark names that must be refused. Only the digit next to the x
    // is read in Image_62x, leaving Image_6 at scale 2. Box ends in an x with no number before it,
    // and 2x_png has no name left once the tag is gone.
    const std::tuple<const char*, const char*, float> cases[] = {{"Image_62x_png", "Image_6_png", 2.0f},
                                                                 {"Icon1.5x_png", "Icon_png", 1.5f},
                                                                 {"Tile_jpeg", "Tile_jpeg", 1.0f},
                                                                 {"Box_png", "", 0.0f},
                                                                 {"2x_png", "", 0.0f},
                                                                 {"Tile_PNG", "", 0.0f},
                                                                 {"Inter_ttf", "", 0.0f},
                                                                 {"png", "", 0.0f}};

    for (const auto& [name, expectedBase, expectedScale] : cases)
    {
        juce::String base;
        float scale = 0.0f;
        // The expected scale also tells the expected answer: above 0 for a name that can be used.
        EXPECT_EQ(parseScaleFromName(name, base, scale), expectedScale > 0.0f) << name;
        EXPECT_EQ(base, expectedBase);
        EXPECT_EQ(scale, expectedScale) << name;
    }

    // Scale 1 has no tag. A value close to a tagged scale is written as that one, so 2.005 gives
    // 2x, while 2.2 gives no tag at all.
    for (const auto& [scale, suffix] :
         {std::pair(0.5f, "0.5x"), {1.0f, ""}, {2.005f, "2x"}, {3.5f, "3.5x"}, {2.2f, ""}})
        EXPECT_EQ(scaleSuffix(scale), suffix);

    // The space and the dot become underscores and the @ is dropped, so the tag 2x stays readable
    // in the key.
    EXPECT_EQ(makeImageKey("my pic@2x.png"), "my_pic2x_png");
    // The 2 asks for two levels of folders, the outermost first; the underscore of Space_42 goes,
    // but the one in the file's own key stays.
    EXPECT_EQ(prefixWithFolderNames(juce::File("/Lib/Space_42/Preview.png"), "Preview_png", 2),
              "LibSpace42Preview_png");
}

TEST_F(ImageStore, PairsEmbeddedBitmapsAndSizesDrawingsByTheirViewBox)
{
    EXPECT_GT(store.registerEmbeddedSvgs(), 0);

    // The size of an entry is that of scale 1, whichever bitmap is drawn. At 1.5 the bitmap of
    // twice the size is taken, and its 2x name is no key of its own.
    EXPECT_EQ(store.getImage("VERIDOME_ONOFF_png")->getBounds(), juce::Rectangle(34, 36));
    EXPECT_EQ(draw("VERIDOME_ONOFF_png", 1.5f).getBounds(), juce::Rectangle(68, 72));
    EXPECT_EQ(store.getImage("VERIDOME_ONOFF2x_png"), nullptr);
    EXPECT_EQ(store.getImage("InterRegular_ttf"), nullptr);
    EXPECT_TRUE(store.getImage("VERIDOME_sort_svg")->isDrawable());
    EXPECT_EQ(store.getImage("VERIDOME_sort_svg")->getBounds(), juce::Rectangle(19, 38));
}

TEST_F(ImageStore, KeysAFolderAndChoosesTheScale)
{
    EXPECT_EQ(
        load({{"Tile.jpg", makeJpeg(8, 4)},
              {"Tile@2x.jpg", makeJpeg(16, 8)},
              {"Only2x.jpg", makeJpeg(68, 73)},
              {"Box.JPG", makeJpeg()},
              {"sub_1/Deep.jpeg", makeJpeg()},
              {"Logo.svg", R"(<svg width="10" height="20" viewBox="0 0 10 20"><rect width="2" height="2"/></svg>)"}}),
        5);

    // The smallest scale that is not below the one asked for wins, and the largest there is if all
    // are below it: 1.5 gives 2, and so does 3.
    for (const auto& [asked, chosen, width] :
         {std::tuple(0.5f, 1.0f, 8), {1.0f, 1.0f, 8}, {1.5f, 2.0f, 16}, {3.0f, 2.0f, 16}})
    {
        auto scale = asked;
        EXPECT_EQ(store.getImage("Space42Tile_jpg")->getBitmaps()->getBestImageForScale(scale).getWidth(), width);
        EXPECT_EQ(scale, chosen);
    }

    // A 2x file on its own still gets the key without the tag and half its size, rounded down: 68
    // by 73 becomes 34 by 36.
    EXPECT_EQ(store.getImage("Space42Only_jpg")->getBounds(), juce::Rectangle(34, 36));
    EXPECT_NE(store.getImage("Space42Logo_svg")->getOutsideDrawing(), nullptr);
    EXPECT_NE(store.getImage("Space42Box_JPG"), nullptr);
    EXPECT_NE(store.getImage("Space42sub1Deep_jpeg"), nullptr);
}

TEST_F(ImageStore, BadFilesGiveNoPicture)
{
    // Empty segments for more than the walk to the frame reads, then a JPEG's.
    std::string emptySegments;
    while (emptySegments.size() <= 4 * 1024 * 1024)
        emptySegments += std::string("\xff\xfe\x00\x02", 4);

    // Late.jpg is a whole JPEG with its start marker moved in front of the empty segments.
    // Headless.png has a valid header for 4 by 4 pixels and no picture data, so it fails only when
    // it is decoded.
    load({{"Text.jpg", "<html>"},
          {"Late.jpg", "\xff\xd8" + emptySegments + makeJpeg().substr(2)},
          {"Empty.png", ""},
          {"Cut.jpg", makeJpeg().substr(0, 30)},
          {"Huge.png", makePngHeader(60000, 60000)},
          {"Negative.png", makePngHeader(-1, 5)},
          {"Page.svg", "<html/>"},
          {"Empty.svg", R"(<svg width="0" height="0" viewBox="0 0 0 0"><rect width="2" height="2"/></svg>)"},
          {"Headless.png", makePngHeader(4, 4)}});

    // These are turned away while the folder is loaded, so they have no entry at all.
    for (const auto* name : {"Text_jpg", "Late_jpg", "Empty_png", "Cut_jpg", "Huge_png", "Negative_png"})
        EXPECT_EQ(store.getImage(juce::String("Space42") + name), nullptr) << name;

    // A drawing is read only where it is made, and one that is refused or has an empty view box draws nothing.
    for (const auto* name : {"Space42Page_svg", "Space42Empty_svg"})
    {
        EXPECT_TRUE(makeDrawing(name, {20, 10}).isNull()) << name;
        EXPECT_TRUE(store.getImage(name)->isRefused()) << name;
    }

    // The header was good enough for an entry, and the missing data show as a null image when it
    // is drawn.
    EXPECT_TRUE(draw("Space42Headless_png").isNull());
    // A path to a file instead of a folder loads nothing.
    EXPECT_EQ(
        MRImagesContainer().loadImagesFromFolder(writeItem(folder, {{"A.jpg", makeJpeg()}}).getChildFile("A.jpg")), 0);
}

TEST_F(ImageStore, DecodesWhenFirstDrawnAndAgainAfterAReload)
{
    constexpr juce::uint32 red = 0xffff0000, blue = 0xff0000ff;
    load({{"Tile.jpg", makeJpeg(8, 8, blue)}, {"Tile2x.jpg", makeJpeg(16, 16, blue)}});
    // The file is replaced between loading and the first draw. The red drawn next shows that the
    // pixels are read at that draw and not while loading.
    writeItem(folder, {{"Tile.jpg", makeJpeg(8, 8, red)}});
    EXPECT_GT(draw("Space42Tile_jpg").getPixelAt(4, 4).getRed(), 200);

    // This handle keeps the old entry alive through the reload. Its decoded red picture must last
    // although the file is gone, while the store's key already leads to the new blue one.
    const auto oldHandle = store.getImage("Space42Tile_jpg");
    folder.deleteRecursively();
    load({{"Tile.jpg", makeJpeg(8, 8, blue)}});

    auto scale = 1.0f;
    EXPECT_GT(oldHandle->getBitmaps()->getBestImageForScale(scale).getPixelAt(4, 4).getRed(), 200);
    EXPECT_GT(draw("Space42Tile_jpg", 2.0f).getPixelAt(4, 4).getBlue(), 200);
}

TEST_F(ImageStore, SplittingKeepsTheFilesOwnNameAndLeavesPairsAlone)
{
    // The odd width shows the rounding: half of 33 by 16 is 16 by 8.
    const auto original = makeJpeg(33, 16);
    writeItem(folder,
              {{"My tile@v1.2.jpg", original}, {"Big.jpg", original}, {"Big@2x.jpg", original}, {"Text.jpg", "?"}});

    for (const auto* name : {"My tile@v1.2.jpg", "Big.jpg", "Big@2x.jpg"})
        EXPECT_TRUE(splitIntoScales(folder.getChildFile(name))) << name;

    // Data that are no picture make the split fail, and the tree read below shows that no second
    // file was written for them.
    EXPECT_FALSE(splitIntoScales(folder.getChildFile("Text.jpg")));

    const auto files = readTree(folder);
    EXPECT_THAT(files, ElementsAre(Key("Big.jpg"), Key("Big@2x.jpg"), Key("My tile@v1.2.jpg"), Key("My tilev1.22x.jpg"),
                                   Key("Text.jpg")));
    // The original bytes go unchanged into the new 2x file, and the smaller picture takes over the
    // original's name. Big.jpg already has a 2x partner, so the call succeeds without touching
    // either file.
    EXPECT_TRUE(files.at("My tilev1.22x.jpg") == original && files.at("Big.jpg") == original);

    store.loadImagesFromFolder(folder);
    EXPECT_EQ(draw("Space42My_tilev1_2_jpg", 1.0f).getBounds(), juce::Rectangle(16, 8));
    EXPECT_EQ(draw("Space42My_tilev1_2_jpg", 2.0f).getBounds(), juce::Rectangle(33, 16));
}

TEST_F(ImageStore, PicturesOfBothKindsSplitOnSeveralThreadsAtOnceAsOnOne)
{
    const FileSet pictures{{"Tile.jpg", makeJpeg(34, 18, 0xff3060c0)},
                           {"Tile.png", makePng(34, 18, 0x80c06030)},
                           {"Wide.jpg", makeJpeg(50, 10)},
                           {"Wide.png", makePng(50, 10)}};
    const auto split = [&pictures](const juce::File& where)
    {
        for (const auto& [name, bytes] : pictures)
            EXPECT_TRUE(splitIntoScales(where.getChildFile(name))) << name;
    };

    // Each download splits its pictures on a thread of its own, and here they are the first that the process writes.
    constexpr int numThreads = 4;
    std::vector<juce::File> folders;
    for (int thread = 0; thread < numThreads; ++thread)
        folders.push_back(writeItem(folder.getSiblingFile("Thread" + juce::String(thread)), pictures));
    {
        // The latch lets no thread split before all four have started. It is declared before the
        // threads, so it outlives them; they are joined at the end of this block, before the
        // folders are read.
        std::latch ready(numThreads);
        std::vector<std::jthread> threads;
        for (const auto& each : folders)
            threads.emplace_back(
                [&, each]
                {
                    ready.arrive_and_wait();
                    split(each);
                });
    }

    // The same pictures split on this thread alone give the reference, and every folder must match
    // it byte for byte in names and contents.
    split(writeItem(folder, pictures));
    const auto splitAlone = readTree(folder);
    for (const auto& each : folders)
        EXPECT_TRUE(readTree(each) == splitAlone) << each.getFileName();
}
TEST_F(ImageStore, AFolderPictureIsDrawnAtTheSizeDrawnOnceTheStoreHasDecodedIt)
{
    load({{"Board.png", makeCheckerboardPng(64, 32)}, {"Headless.png", makePngHeader(4, 4)}});
    const auto* board = store.getImage("Space42Board_png")->getBitmaps();
    Drawer drawer;

    // Each reduction averages the squares of the board, where a pick of pixels would show black or white.
    for (const auto& [asked, width, height, scale] :
         {std::tuple(0.01f, 1, 1, 1.0f / 64), {0.1f, 8, 4, 0.125f}, {0.3f, 32, 16, 0.5f}})
    {
        // The sizes grow from case to case, so what was made earlier is too small and the first
        // draw returns either nothing or a narrower picture. The scale reached is the smallest
        // power of two not below the one asked for: 0.1 gives 1/8, as 1/16 would be too coarse,
        // and 64 by 32 becomes 8 by 4.
        auto chosen = asked;
        EXPECT_LT(drawer.draw(*board, chosen).getWidth(), width) << asked;
        chosen = asked;
        const auto image = drawer.drawWhenReady(*board, chosen);
        EXPECT_EQ(image.getBounds(), juce::Rectangle(width, height)) << asked;
        EXPECT_EQ(chosen, scale);
        EXPECT_EQ(image.getPixelAt(width / 2, height / 2), juce::Colour(0xff808080)) << asked;
    }

    auto scale = 1.0f;
    const auto whole = drawer.drawWhenReady(*board, scale);
    EXPECT_EQ(whole.getBounds(), juce::Rectangle(64, 32));
    EXPECT_EQ(whole.getPixelAt(0, 0), juce::Colours::black);
    EXPECT_EQ(whole.getPixelAt(1, 0), juce::Colours::white);

    // What has been decoded serves smaller sizes too, and damaged data are decoded once.
    scale = 0.1f;
    // The whole picture is now there, so it is returned at once instead of a new one of 8 by 4.
    EXPECT_EQ(drawer.draw(*board, scale).getWidth(), 64);
    scale = 1.0f;
    const auto* headless = store.getImage("Space42Headless_png")->getBitmaps();
    EXPECT_TRUE(drawer.drawWhenReady(*headless, scale).isNull());
    // The failed decode is remembered: this draw gives null again, and the store has nothing left
    // to decode.
    EXPECT_TRUE(drawer.draw(*headless, scale).isNull());
    EXPECT_FALSE(store.isDecoding());
}

TEST_F(ImageStore, ProductPicturesAreDrawnAtOnceAndPicturesFromOutsideOnOneThreadOfTheirOwn)
{
    store.registerEmbeddedSvgs();
    Drawer drawer;
    auto scale = 1.0f;
    // An embedded picture comes from the very first draw, with no message pumped, and leaves no
    // work for the decoding thread.
    EXPECT_EQ(drawer.draw(*store.getImage("VERIDOME_ONOFF_png")->getBitmaps(), scale).getWidth(), 34);
    EXPECT_FALSE(store.isDecoding());

    const auto decoder = std::make_shared<DecodingThread>();
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<std::shared_ptr<MultiResImage>> entries;

    for (int index = 0; index < 4; ++index)
    {
        const auto decode = [&, index]
        {
            // The lock keeps the set sound even if the decodes did run on several threads, which
            // is what the test is there to rule out.
            const std::scoped_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
            // Each picture has a width of its own, from 8 to 11, so a result given to the wrong
            // entry would be noticed.
            return juce::Image(juce::Image::RGB, 8 + index, 4, true);
        };
        entries.push_back(std::make_shared<MultiResImage>());
        entries.back()->setImageForScale(1.0f, {8 + index, 4}, decode, decoder);
    }

    for (const auto& entry : entries)
        EXPECT_TRUE(drawer.draw(*entry, scale = 1.0f).isNull());

    // The scale is set anew in each call because the draw before may have changed it.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(drawer.drawWhenReady(*entries[static_cast<size_t>(index)], scale = 1.0f).getWidth(), 8 + index);

    EXPECT_EQ(threads.size(), 1u);
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

TEST_F(ImageStore, AStoreMayGoWhileItDecodes)
{
    auto decoder = std::make_shared<DecodingThread>();
    // Expires as soon as the last owner lets go, before the thread's destructor has finished. That
    // tells the releaser that destruction has begun. The entries must not own the thread, or it
    // would never expire here.
    const std::weak_ptr<DecodingThread> watched = decoder;
    std::atomic<bool> started = false, released = false, secondRan = false;

    // The first decode lasts until the store has begun to go.
    const auto first = std::make_shared<MultiResImage>(), second = std::make_shared<MultiResImage>();
    first->setImageForScale(
        1.0f, {8, 4},
        [&]
        {
            started = true;
            EXPECT_TRUE(waitUntil([&] { return released.load(); }));
            return juce::Image(juce::Image::RGB, 8, 4, true);
        },
        decoder);
    second->setImageForScale(
        1.0f, {8, 4},
        [&]
        {
            secondRan = true;
            return juce::Image(juce::Image::RGB, 8, 4, true);
        },
        decoder);

    Drawer drawer;
    auto scale = 1.0f;
    (void)drawer.draw(*first, scale);
    (void)drawer.draw(*second, scale);
    // Only now is it certain that the first decode is at work and the second still waits behind
    // it.
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    // Releasing needs a thread of its own, because the reset below blocks this one until the first
    // decode has ended.
    const std::jthread releaser(
        [&]
        {
            EXPECT_TRUE(waitUntil([&] { return watched.expired(); }));
            released = true;
        });
    decoder.reset();

    // The decode at work was finished, and the other dropped.
    EXPECT_EQ(drawer.draw(*first, scale = 1.0f).getWidth(), 8);
    EXPECT_TRUE(drawer.draw(*second, scale = 1.0f).isNull());
    EXPECT_FALSE(secondRan);
    // Only the first entry's call arrives, and only once messages are pumped; the dropped decode
    // makes none.
    EXPECT_TRUE(pumpUntil([&] { return drawer.calls == 1; }));
}

TEST_F(ImageStore, AFolderDrawingIsMadeOnTheStoresThreadAtEachSizeDrawnAsDrawWithinPlacesIt)
{
    // A square of red above one of blue, with a clear margin within the view box that the framework's bounds leave out.
    load({{"Flag.svg", R"(<svg width="40" height="80" viewBox="0 0 40 80">)"
                       R"(<rect x="10" y="10" width="20" height="30" fill="#ff0000"/>)"
                       R"(<rect x="10" y="40" width="20" height="30" fill="#0000ff"/></svg>)"}});
    const auto flag = store.getImage("Space42Flag_svg");
    // Unlike the embedded drawings, one from a folder does not count as drawable and is reached
    // through getOutsideDrawing.
    EXPECT_FALSE(flag->isDrawable());
    EXPECT_TRUE(flag->getOutsideDrawing()->find({20, 40}, nullptr).isNull());

    // The view box is 1 to 2. The first and last sizes keep that shape, while 40 by 40 and 7 by
    // 100 stretch it.
    for (const auto& [width, height] : {std::pair(20, 40), {40, 40}, {7, 100}, {300, 600}})
    {
        const auto made = makeDrawing("Space42Flag_svg", {width, height});
        ASSERT_EQ(made.getBounds(), juce::Rectangle(width, height));

        // The reference: the framework's own placement of the same drawing, drawn here, on this thread.
        const auto drawable = juce::Drawable::createFromSVG(*juce::parseXML(R"(<svg width="40" height="80">)"
                                                                            R"(<rect x="10" y="10" width="20" )"
                                                                            R"(height="30" fill="#ff0000"/>)"
                                                                            R"(<rect x="10" y="40" width="20" )"
                                                                            R"(height="30" fill="#0000ff"/></svg>)"));
        juce::Image expected(juce::Image::ARGB, width, height, true);
        {
            juce::Graphics g(expected);
            drawable->drawWithin(g, expected.getBounds().toFloat(),
                                 juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination, 1.0f);
        }
        // Every pixel must be equal, edges included, so the store has to place and rasterize the
        // drawing just as the framework does.
        int unlike = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                unlike += made.getPixelAt(x, y) != expected.getPixelAt(x, y);
        EXPECT_EQ(unlike, 0) << width << "x" << height;
        // A quarter of the way down lies within the red square at every size. This also rules out
        // two empty images that happen to agree.
        EXPECT_EQ(made.getPixelAt(width / 2, height / 4).getRed(), 255) << width << "x" << height;
    }

    // The sizes drawn last are kept, and the drawing is parsed again for another.
    EXPECT_TRUE(flag->getOutsideDrawing()->find({300, 600}, nullptr).getBounds() == juce::Rectangle(300, 600));
    EXPECT_FALSE(store.isDecoding());
}

TEST_F(ImageStore, ADrawingIsParsedOnTheDecodingThreadOnceForTheSizesAskedMeanwhile)
{
    const auto decoder = std::make_shared<DecodingThread>();
    std::atomic<int> parses = 0;
    std::atomic<bool> release = false;
    std::atomic<std::thread::id> parsedOn;
    // The function gets all the sizes that are waiting at once, which is what lets one parse serve
    // several of them. It blocks until released, so that the test decides what is asked for
    // meanwhile.
    const auto drawing = std::make_shared<DrawnDrawing>(
        [&](std::span<const MultiResImage::Size> sizes, const std::stop_token&)
        {
            parsedOn = std::this_thread::get_id();
            ++parses;
            EXPECT_TRUE(waitUntil([&] { return release.load(); }));
            return drawAt(R"(<svg width="4" height="4"><rect width="4" height="4" fill="#00ff00"/></svg>)", sizes);
        },
        decoder);

    int calls = 0;
    const auto count = [&calls] { ++calls; };
    EXPECT_TRUE(drawing->find({8, 8}, count).isNull());
    // Waiting for the first parse to begin makes sure that it has only the 8 by 8 size, and that
    // the next two come too late for it.
    ASSERT_TRUE(waitUntil([&] { return parses == 1; }));

    // Asked for while the first is parsed: made after it, both by one parse.
    EXPECT_TRUE(drawing->find({16, 16}, count).isNull());
    EXPECT_TRUE(drawing->find({32, 32}, count).isNull());
    release = true;
    // Each request gets its own call, three in all, although only two parses are made.
    ASSERT_TRUE(pumpUntil([&] { return calls == 3; }));
    EXPECT_EQ(drawing->find({8, 8}, nullptr).getWidth(), 8);
    EXPECT_EQ(drawing->find({16, 16}, nullptr).getWidth(), 16);
    EXPECT_EQ(drawing->find({32, 32}, nullptr).getPixelAt(16, 16), juce::Colour(0xff00ff00));
    EXPECT_EQ(parses, 2);
    EXPECT_NE(parsedOn.load(), std::this_thread::get_id());
}

TEST_F(ImageStore, AStoreMayGoWhileADrawingIsParsedAndMakesNoImageOfIt)
{
    auto decoder = std::make_shared<DecodingThread>();
    // Lets the releaser see that the thread is being destroyed while the parse still holds it up.
    const std::weak_ptr<DecodingThread> watched = decoder;
    std::atomic<bool> started = false, released = false;
    const auto drawing = std::make_shared<DrawnDrawing>(
        [&](std::span<const MultiResImage::Size> sizes, const std::stop_token&)
        {
            started = true;
            EXPECT_TRUE(waitUntil([&] { return released.load(); }));
            return drawAt(R"(<svg width="4" height="4"><rect width="4" height="4"/></svg>)", sizes);
        },
        decoder);

    EXPECT_TRUE(drawing->find({8, 8}, nullptr).isNull());
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    // The reset below waits for the parse at work, so another thread has to release it.
    const std::jthread releaser(
        [&]
        {
            EXPECT_TRUE(waitUntil([&] { return watched.expired(); }));
            released = true;
        });
    decoder.reset();

    // The parse at work was finished and nothing more was made; with the thread gone none is asked for.
    EXPECT_TRUE(drawing->find({8, 8}, nullptr).isNull());
    // Work that was dropped because the thread went away is not a refusal, which is kept for
    // drawings that cannot be made.
    EXPECT_FALSE(drawing->isRefused());
}

TEST(PictureReduction, AveragesEachSquareAndTheCutSquaresAtTheEdges)
{
    // Neither side divides by 3, so the result is rounded up to 3 by 2. Its right column averages
    // squares only 1 pixel wide, its bottom row squares 2 high, and the corner just 2 pixels.
    constexpr int width = 7, height = 5, reduction = 3;
    juce::Image picture(juce::Image::RGB, width, height, false);
    // A fixed seed gives the same picture in every run, so a failure can be repeated.
    juce::Random random(3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt(x, y, juce::Colour(static_cast<juce::uint32>(random.nextInt()) | 0xff000000));

    const auto reduced = reducePicture(picture, reduction);
    ASSERT_EQ(reduced.getBounds(), juce::Rectangle(3, 2));

    for (int y = 0; y < reduced.getHeight(); ++y)
        for (int x = 0; x < reduced.getWidth(); ++x)
        {
            std::array<int, 3> sums{};
            int count = 0;
            for (int row = y * reduction; row < std::min(height, (y + 1) * reduction); ++row)
                for (int column = x * reduction; column < std::min(width, (x + 1) * reduction); ++column, ++count)
                {
                    const auto colour = picture.getPixelAt(column, row);
                    sums[0] += colour.getRed();
                    sums[1] += colour.getGreen();
                    sums[2] += colour.getBlue();
                }

            // Rounds to the nearest value and halves upwards: two pixels that add up to 5 give (5
            // + 1) / 2 = 3. The count is that of the pixels actually within the picture, so cut
            // squares do not come out darker.
            const auto average = [count](int sum) { return static_cast<juce::uint8>((sum + count / 2) / count); };
            EXPECT_EQ(reduced.getPixelAt(x, y), juce::Colour(average(sums[0]), average(sums[1]), average(sums[2])))
                << x << " " << y;
        }

    // With a reduction of 1 the result shares the pixel data of the original, so drawing into one
    // would show in the other.
    EXPECT_EQ(reducePicture(picture, 1).getPixelData(), picture.getPixelData());
}
} // namespace
} // namespace ostrel::test
