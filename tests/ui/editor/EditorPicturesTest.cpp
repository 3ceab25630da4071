#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "images/ImageHeader.h"
#include "storage/MessageLog.h"
#include "tests/content/items/LargePictures.h"
#include "tests/content/items/TinyItems.h"
#include "tests/host/Playing.h"
#include "tests/support/ResourceUse.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/ui/driver/HoldTimer.h"
#include "tests/ui/editor/EditorFixture.h"
#include "ui/editor/main/SpaceBigImgView.h"
#include "ui/widgets/look/Palette.h"

#include <sys/stat.h>

namespace ostrel::test
{
namespace
{
/** The largest picture that is decoded at all, as wide as it may be. A sanitizer, which makes decoding ten times as
    slow and memory four times as dear, takes a sixteenth of it, which reaches the same paths. */
constexpr int sizeDivisor = isSanitizedBuild ? 4 : 1;
constexpr int largestWidth = PictureLimits::side / sizeDivisor;
constexpr int largestHeight =
    static_cast<int>(std::min<std::int64_t>(PictureLimits::pixels / PictureLimits::side, PictureLimits::side))
    / sizeDivisor;

constexpr std::ptrdiff_t megabyte = 1024 * 1024;

/** Writes a picture file into an item's folder. */
using TileWriter = std::function<bool(const juce::File&)>;

TileWriter writeFlat(PictureFormat format, int width, int height, juce::uint32 rgb)
{
    return [=](const juce::File& file)
    { return writeLargePicture(file, format, width, height, PictureFill::flat, rgb); };
}

TileWriter writeBytes(const std::string& bytes)
{
    return [bytes](const juce::File& file) { return file.replaceWithData(bytes.data(), bytes.size()); };
}

const std::string drawingHead = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                                R"( width="148" height="84" viewBox="0 0 148 84">)";

/** A drawing that holds a picture of one colour that fills it, of `width` by `height` pixels. */
TileWriter writeDrawingOfPicture(int width, int height, juce::uint32 rgb)
{
    return [=](const juce::File& file)
    {
        const auto picture = file.getSiblingFile("Inside.png");
        if (!writeLargePicture(picture, PictureFormat::png, width, height, PictureFill::flat, rgb))
            return false;

        juce::MemoryBlock png;
        const auto read = picture.loadFileAsData(png) && picture.deleteFile();
        const auto link =
            makeDataLink("image/png", std::string(static_cast<const char*>(png.getData()), png.getSize()));
        return read
               && file.replaceWithText(drawingHead + R"(<image width="148" height="84" xlink:href=")" + link
                                       + R"("/></svg>)");
    };
}

/** A drawing that takes the decoding thread about a second in the optimised build, and yet is drawn whole: 49,000
    squares, near the bound on elements, 12,000 of them in one group, near the bound on fitting groups, and the rest
    in groups of a hundred. The sanitized builds, which run it ten to a hundred times slower, take a tenth of it,
    which takes them about as long. */
std::string makeCostlyDrawing()
{
    const auto square = [](int i)
    {
        return R"(<rect x=")" + std::to_string(i % 148) + R"(" y=")" + std::to_string(i / 148 % 84)
               + R"(" width="1" height="1" fill="#)" + (i % 2 != 0 ? "ff0000" : "0000ff") + "\"/>";
    };
    const int inOneGroup = isSanitizedBuild ? 1'200 : 12'000, smallGroups = isSanitizedBuild ? 37 : 370;
    std::string drawing = drawingHead + "<g>";
    for (int i = 0; i < inOneGroup; ++i)
        drawing += square(i);
    drawing += "</g>";
    for (int group = 0; group < smallGroups; ++group)
    {
        drawing += "<g>";
        for (int i = 0; i < 100; ++i)
            drawing += square(inOneGroup + group * 100 + i);
        drawing += "</g>";
    }
    return drawing + "</svg>";
}

/** Libraries whose items have tiles that are large, too large or damaged. */
class EditorPictures : public EditorFixture
{
protected:
    /** A copy of the first factory item of the kind, with its own ID and name, and a tile of its own as `tileName`. */
    void installCopy(eDCType kind, int id, const juce::String& name, const juce::String& tileName,
                     const TileWriter& writeTile)
    {
        const auto original = findItemFolders(getFactoryContentFolder(kind))[0];
        const auto copy = getUserContentFolder(kind).getChildFile(juce::String(id) + "_Copy");
        const auto enciphered = kind == eDCType::Spaces;
        ASSERT_TRUE(original.copyDirectoryTo(copy));

        const auto description = readJsonFile(getDescriptionFile(copy), enciphered);
        ASSERT_TRUE(description.has_value());
        auto* object = description->getDynamicObject();
        object->setProperty("ID", id);
        object->setProperty("Sort", id);
        object->setProperty("Name", name);
        object->setProperty("TileImage", tileName);
        ASSERT_TRUE(writeJsonFile(getDescriptionFile(copy), *description, enciphered));
        ASSERT_TRUE(writeTile(copy.getChildFile(tileName)));
    }

    /** The name of the first factory item of the kind, of which installCopy makes copies. */
    static juce::String nameOfOriginal(eDCType kind)
    {
        const auto original = findItemFolders(getFactoryContentFolder(kind))[0];
        return readJsonFile(getDescriptionFile(original), kind == eDCType::Spaces)->getProperty("Name", {});
    }

    void showBrowser(eDCType kind)
    {
        const auto* tab = kind == eDCType::Spaces ? "Spaces" : "Headphones";
        user->click(tab);
        waitFor([&] { return findVisible<ContentTile>(*editor, nameOfOriginal(kind)) != nullptr; });
    }

    juce::Colour drawMiddleOfTile(const juce::String& name)
    {
        auto& shown = tile(name);
        return shown.createComponentSnapshot(shown.getLocalBounds())
            .getPixelAt(ContentTile::width / 2, ContentTile::pictureHeight / 2);
    }

    /** The middle of the tile's picture, as the tile draws it once the picture that it asks for is decoded. */
    juce::Colour middleOfTile(const juce::String& name)
    {
        (void)drawMiddleOfTile(name);
        waitFor([this] { return !isDecoding(); });
        deliverMessages();
        return drawMiddleOfTile(name);
    }

    /** Clicks the tile, and gives what the processor then makes of noise. */
    Audio playThrough(const juce::String& name)
    {
        clickTile(name);
        EXPECT_EQ(labelText("playing"), name);
        playUntilSteady(*processor);
        return play(*processor, makeNoise(2, 4800), 512);
    }

    bool isDecoding() const { return processor->getContentLibrary().getImages().isDecoding(); }
};

TEST_F(EditorPictures, AnItemWhoseTileIsRefusedIsInstalledListedAndPlaysAndItsTileDrawsThePlaceholder)
{
    using enum eDCType;
    const auto green = 0x30c060;
    const auto tooManyPixels = writeFlat(PictureFormat::png, PictureLimits::side,
                                         static_cast<int>(PictureLimits::pixels / PictureLimits::side) + 1, green);

    const auto jpeg = makeJpeg(ContentTile::width, 84);
    const auto cutShort = jpeg.substr(0, jpeg.size() - 10);

    struct Item
    {
        eDCType kind;
        juce::String name, tileName;
        TileWriter writeTile;
        bool showsIt;
    };

    // A picture over the limits was refused with its item, which then was not installed, though a damaged one was.
    const std::vector<Item> items{
        {Spaces, "Too many pixels", "Tile.png", tooManyPixels, false},
        {Spaces, "Too wide", "Tile.png", writeFlat(PictureFormat::png, PictureLimits::side + 1, 1, green), false},
        {Spaces, "Plain", "Tile.png", writeFlat(PictureFormat::png, ContentTile::width, 84, green), true},
        {Headphones, "Too many pixels too", "Tile.png", tooManyPixels, false},
        {Headphones, "Too high", "Tile.jpeg", writeFlat(PictureFormat::baselineJpeg, 1, PictureLimits::side + 1, green),
         false},
        {Headphones, "Cut short", "Tile.jpg", writeBytes(cutShort), false},
        {Headphones, "No picture", "Tile.jpg", writeBytes("<html>"), false}};

    for (int index = 0; index < static_cast<int>(items.size()); ++index)
        installCopy(items[index].kind, 30000 + index, items[index].name, items[index].tileName, items[index].writeTile);

    open();
    auto& library = processor->getContentLibrary();
    EXPECT_EQ(getLogMessages().joinIntoString("\n"), "");
    prepare(*processor, 48000.0);

    for (const auto kind : {Spaces, Headphones})
    {
        showBrowser(kind);
        for (const auto& [itemKind, name, tileName, writeTile, showsIt] : items)
        {
            if (itemKind != kind)
                continue;

            const auto id = idOf(name);
            EXPECT_TRUE(kind == Spaces ? library.getSpace(id)->isPlayable()
                                       : library.getHeadphones(id)->description.isPlayable())
                << name;
            EXPECT_EQ(middleOfTile(name), showsIt ? juce::Colour(0xff000000 | green) : Palette::raised) << name;
        }
        inspect(kind == Spaces ? "refused-space-tiles" : "refused-headphones-tiles");

        // The copy plays as its original does.
        const auto original = playThrough(nameOfOriginal(kind));
        EXPECT_GT(original.getMagnitude(0, original.getNumSamples()), 0.01f);
        EXPECT_LT(getErrorDb(playThrough(kind == Spaces ? "Too many pixels" : "Too many pixels too"), original), -60.0);
    }
}

TEST_F(EditorPictures, SixTilesOfTheLargestPicturesShowWithoutHoldingTheEditorOrItsMemory)
{
    constexpr int numTiles = 6;
    const auto colourOf = [](int index) { return 0x204080u + 0x101010u * static_cast<juce::uint32>(index); };
    for (int index = 0; index < numTiles; ++index)
        installCopy(eDCType::Headphones, 30000 + index, "Large " + juce::String(index), "Tile.png",
                    writeFlat(PictureFormat::png, largestWidth, largestHeight, colourOf(index)));

    open();
    const auto residentBefore = getResidentBytes();
    resetPeakResidentBytes();
    HoldTimer timer;
    showBrowser(eDCType::Headphones);

    waitFor(
        [&]
        {
            for (int index = 0; index < numTiles; ++index)
                if (drawMiddleOfTile("Large " + juce::String(index)) == Palette::raised)
                    return false;
            return true;
        });

    // Each decode of the old way held the editor for most of a second, and all six for five.
    EXPECT_LT(timer.getLongestHoldSeconds().value_or(patience.count()), isSanitizedBuild ? 5.0 : 1.0);

    for (int index = 0; index < numTiles; ++index)
        EXPECT_EQ(middleOfTile("Large " + juce::String(index)), juce::Colour(0xff000000 | colourOf(index))) << index;

    // They took 1.8 GB, and kept 1.5 GB. A sanitizer's own memory is no measure.
    if (!isSanitizedBuild)
    {
        const auto growth = [residentBefore](std::size_t bytes)
        { return static_cast<std::ptrdiff_t>(bytes) - static_cast<std::ptrdiff_t>(residentBefore); };
        EXPECT_LT(growth(getPeakResidentBytes()), 1024 * megabyte);
        EXPECT_LT(growth(getResidentBytes()), 64 * megabyte);
    }
    inspect("large-tiles");
}

TEST_F(EditorPictures, DrawnTilesOfLargePicturesAndACostlyDrawingAreMadeWithoutHoldingTheEditor)
{
    constexpr int numTiles = 6;
    const auto colourOf = [](int index) { return 0x306020u + 0x081008u * static_cast<juce::uint32>(index); };
    for (int index = 0; index < numTiles; ++index)
        installCopy(eDCType::Headphones, 30000 + index, "Drawn " + juce::String(index), "Tile.svg",
                    writeDrawingOfPicture(largestWidth, largestHeight, colourOf(index)));
    installCopy(eDCType::Headphones, 30010, "Costly", "Tile.svg", writeBytes(makeCostlyDrawing()));

    open();
    HoldTimer timer;
    showBrowser(eDCType::Headphones);
    (void)drawMiddleOfTile("Costly");
    waitFor(
        [&]
        {
            for (int index = 0; index < numTiles; ++index)
                if (drawMiddleOfTile("Drawn " + juce::String(index)) == Palette::raised)
                    return false;
            return !isDecoding();
        });

    // Parsed and drawn in paint, one such tile held the editor for a quarter of a second, and six for a second.
    EXPECT_LT(timer.getLongestHoldSeconds().value_or(patience.count()), isSanitizedBuild ? 2.5 : 0.25);

    for (int index = 0; index < numTiles; ++index)
        EXPECT_EQ(middleOfTile("Drawn " + juce::String(index)), juce::Colour(0xff000000 | colourOf(index))) << index;
    inspect("drawn-large-tiles");
}

TEST_F(EditorPictures, ATileThatBecomesANamedPipeDrawsThePlaceholderAndTheProcessorEndsAtOnce)
{
    const auto green = 0x30c060u;
    installCopy(eDCType::Headphones, 30000, "Piped picture", "Tile.png",
                writeFlat(PictureFormat::png, ContentTile::width, 84, green));
    installCopy(eDCType::Headphones, 30001, "Piped drawing", "Tile.svg",
                writeBytes(drawingHead + R"(<rect width="148" height="84" fill="#30c060"/></svg>)"));

    // The library has read the tiles' headers; then each becomes a pipe that nothing writes, before the first paint.
    start();
    for (const auto& name : {"30000_Copy/Tile.png", "30001_Copy/Tile.svg"})
    {
        const auto tileFile = getUserContentFolder(eDCType::Headphones).getChildFile(name);
        ASSERT_TRUE(tileFile.deleteFile());
        ASSERT_EQ(mkfifo(tileFile.getFullPathName().toRawUTF8(), 0600), 0) << name;
    }

    open();
    showBrowser(eDCType::Headphones);
    EXPECT_EQ(middleOfTile("Piped picture"), Palette::raised);
    EXPECT_EQ(middleOfTile("Piped drawing"), Palette::raised);

    // Opening either waited for a writer, and the processor's end waited for the decoding thread for ever.
    close();
    processor.reset();
    deliverMessages();
}

TEST_F(EditorPictures, ABigPictureThatTurnsOutARefusedDrawingGivesWayToTheItemsPreviewAsAMissingOneDoes)
{
    const auto green = 0x30c060u;
    installCopy(eDCType::Headphones, 30000, "Refused big picture", "Tile.png",
                writeFlat(PictureFormat::png, ContentTile::width, 84, green));
    const auto copy = getUserContentFolder(eDCType::Headphones).getChildFile("30000_Copy");
    const auto description = readJsonFile(getDescriptionFile(copy), false);
    ASSERT_TRUE(description.has_value());
    description->getDynamicObject()->setProperty("BigImage", "Big.svg");
    description->getDynamicObject()->setProperty("PreviewDialogImage", "Tile.png");
    ASSERT_TRUE(writeJsonFile(getDescriptionFile(copy), *description, false));
    ASSERT_TRUE(copy.getChildFile("Big.svg").replaceWithText("<html/>"));

    open();
    showBrowser(eDCType::Headphones);
    clickTile("Refused big picture");
    SpaceBigImgView* view = nullptr;
    for (auto* component : listVisible(*editor))
        if (view == nullptr)
            view = dynamic_cast<SpaceBigImgView*>(component);
    ASSERT_NE(view, nullptr);

    // Known to be refused only once the decoding thread has read it; then the preview is decoded and shown.
    waitFor(
        [&]
        {
            const auto snapshot = view->createComponentSnapshot(view->getLocalBounds());
            return snapshot.getPixelAt(view->getWidth() / 2, view->getHeight() / 4) == juce::Colour(0xff000000 | green);
        });
}

TEST_F(EditorPictures, TheEditorAndTheProcessorMayGoWhileTilesDecode)
{
    // Pictures of the largest size in every build, so that their decodes last long enough to be caught at work, as
    // files and inside drawings, which are made on the same thread.
    constexpr int numTiles = 6;
    for (int index = 0; index < numTiles; ++index)
    {
        installCopy(eDCType::Headphones, 30000 + index, "Large " + juce::String(index), "Tile.png",
                    writeFlat(PictureFormat::png, largestWidth * sizeDivisor, largestHeight * sizeDivisor, 0x204080));
        installCopy(eDCType::Headphones, 30010 + index, "Drawn " + juce::String(index), "Tile.svg",
                    writeDrawingOfPicture(2560, 1440, 0x402080));
    }

    // A decode may also be over before it is seen: then there is nothing to go during, and the test goes on.
    const auto decodingOrShown = [this] { return isDecoding() || drawMiddleOfTile("Large 5") != Palette::raised; };

    // The library goes on decoding for the next editor.
    open();
    showBrowser(eDCType::Headphones);
    waitFor(decodingOrShown);
    close();
    open();
    showBrowser(eDCType::Headphones);
    EXPECT_EQ(middleOfTile("Large 5"), juce::Colour(0xff204080));
    EXPECT_EQ(middleOfTile("Drawn 5"), juce::Colour(0xff402080));

    // The processor ends without waiting for more than the decode or the step of a drawing at work.
    restart();
    showBrowser(eDCType::Headphones);
    for (int index = 0; index < numTiles; ++index)
        (void)drawMiddleOfTile("Drawn " + juce::String(index));
    waitFor(decodingOrShown);
    close();
    processor.reset();
    deliverMessages();
}
} // namespace
} // namespace ostrel::test
