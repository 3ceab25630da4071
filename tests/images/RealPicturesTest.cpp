/*
 * Checks the image decoder pixel for pixel against independent readers, netpbm and libjpeg, on
 * pictures made in memory and on the pictures of an installed folder. The usual path writes or
 * loads the bytes of a picture, has an outside reader turn them into the expected image, stops if
 * that image is invalid, and then expects no differing pixel in what the decoder gives for the
 * same bytes. Where netpbm's reading is not the wanted result, the expected image is adjusted
 * before the comparison. One 16-bit pixel is checked against a literal colour instead.
 */
#include "images/ImageDecoder.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/images/pictures/PictureFiles.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** How many pixels differ, as getPixelAt gives them; all of them if the sizes differ. */
int countPixelsUnlike(const juce::Image& decoded, const juce::Image& expected)
{
    // One more than the pixel count keeps a mismatch above zero even when the expected image is
    // empty, and above what the loop can reach: 852 for 37 x 23. A null image compared with a
    // valid one ends here too.
    if (decoded.getBounds() != expected.getBounds())
        return expected.getWidth() * expected.getHeight() + 1;

    int count = 0;
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            count += decoded.getPixelAt(x, y) != expected.getPixelAt(x, y);
    return count;
}

// The colour is taken by value, so a caller may pass the image's own first pixel: clearing that
// pixel does not change the colour sought in the rest. The match is exact, alpha included.
void clearEvery(juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) == colour)
                image.setPixelAt(x, y, juce::Colours::transparentBlack);
}

// Passes a pointer with a length, so zero bytes inside the picture do not end it early.
juce::Image decodeBytes(const std::string& bytes)
{
    return decodeImage({bytes.data(), bytes.size()});
}

std::string describe(const PngStyle& style)
{
    return juce::String::formatted("colour type %d, %d bits, %dx%d%s%s%s", static_cast<int>(style.colours),
                                   style.bitDepth, style.width, style.height, style.interlaced ? ", interlaced" : "",
                                   style.transparency ? ", tRNS" : "", style.noise ? ", noise" : "")
        .toStdString();
}

std::vector<PngStyle> makeEveryKindOfPng()
{
    const std::vector<std::pair<PngColours, std::vector<int>>> depths{{PngColours::grey, {1, 2, 4, 8, 16}},
                                                                      {PngColours::colour, {8, 16}},
                                                                      {PngColours::palette, {1, 2, 4, 8}},
                                                                      {PngColours::greyAndAlpha, {8, 16}},
                                                                      {PngColours::colourAndAlpha, {8, 16}}};

    std::vector<PngStyle> styles;
    // The 15 pairs of colours and depth give 30 styles without transparency and 22 with it, since
    // the PNG format forbids tRNS beside a full alpha channel. A width of 37 makes rows end inside
    // a byte at depths under 8: at 1 bit, four bytes and five bits.
    for (const auto& [colours, bitDepths] : depths)
        for (const auto bitDepth : bitDepths)
            for (const auto interlaced : {false, true})
                for (const auto transparency : {false, true})
                    if (!transparency || colours == PngColours::grey || colours == PngColours::colour
                        || colours == PngColours::palette)
                        styles.push_back({.width = 37,
                                          .height = 23,
                                          .colours = colours,
                                          .bitDepth = bitDepth,
                                          .interlaced = interlaced,
                                          .transparency = transparency,
                                          .noise = bitDepth == 16});

    // Interlaced pictures too small for some of the passes.
    for (const auto& [width, height] : {std::pair(1, 1), {2, 5}, {7, 1}, {4, 3}})
        styles.push_back({.width = width, .height = height, .interlaced = true});

    return styles;
}

TEST(RealPictures, PngsOfEveryKindShowWhatNetpbmReads)
{
    for (const auto& style : makeEveryKindOfPng())
    {
        const auto png = writePng(style);
        auto expected = readWithNetpbm(png);
        // Two null images have equal empty bounds and would count as alike, so a picture that
        // netpbm fails to read has to stop the test here.
        ASSERT_TRUE(expected.isValid()) << describe(style);

        // netpbm 11 shows a colour picture's transparent colour opaque, where the format makes it clear; the colour
        // is that of the first pixel.
        if (style.colours == PngColours::colour && style.transparency)
            clearEvery(expected, expected.getPixelAt(0, 0));

        EXPECT_EQ(countPixelsUnlike(decodeBytes(png), expected), 0) << describe(style);
    }
}

// Both bytes of the sample are equal, so taking the high byte and scaling the range down to 8 bits
// agree on b7, and a shift in brightness stands out. The string is given its size because the
// literal holds zero bytes.
TEST(RealPictures, A16BitPngShowsTheHighByteOfEachSample)
{
    // One opaque grey pixel of 0xb7b7, which a reader that takes it for linear light shows as 0xdbdbdb.
    const std::string png("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
                          "\x00\x01\x10\x00\x00\x00\x00\x6a\xee\x47\x16\x00\x00\x00\x0b\x49\x44\x41\x54\x78\xda\x63"
                          "\xd8\xbe\x1d\x00\x02\x28\x01\x6f\x47\xae\xf5\x5f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
                          "\x60\x82",
                          68);
    const auto image = decodeBytes(png);
    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(1, 1));
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colour(0xffb7b7b7));
}

TEST(RealPictures, GifsShowWhatNetpbmReads)
{
    // Interlaced GIF rows come in passes starting at rows 0, 4, 2 and 1. One row leaves the last
    // three passes empty, while nine rows fill them all. A width of 300 needs both bytes of its
    // size field.
    for (const auto interlaced : {false, true})
        for (const auto& [width, height] : {std::pair(37, 23), {1, 1}, {3, 9}, {300, 2}})
        {
            const auto gif = writeGif(width, height, interlaced);
            const auto expected = readWithNetpbm(gif);
            ASSERT_TRUE(expected.isValid()) << width << "x" << height;
            EXPECT_EQ(countPixelsUnlike(decodeBytes(gif), expected), 0) << width << "x" << height << interlaced;
        }
}

TEST(RealPictures, AGifsFirstFrameLiesOnItsCanvasAtItsPlaceWithTheRestClear)
{
    struct Case
    {
        // The canvas is given as width and height from the origin, the frame as x, y, width and
        // height on it.
        juce::Rectangle<int> canvas, frame;
    };

    // Netpbm reads the frame alone, and refuses one that passes the canvas's edge: that one it reads from a canvas that
    // holds it. Around the frame the canvas is clear, and what passes its edge is cut.
    for (const auto& [canvas, frame] : {Case{{20, 12}, {5, 3, 10, 6}},
                                        {{4096, 900}, {0, 0, 20, 12}},
                                        {{20, 12}, {15, 8, 10, 6}},
                                        {{9, 7}, {0, 0, 9, 7}}})
        for (const auto interlaced : {false, true})
        {
            const auto gif = writeGifFrame(canvas, frame, interlaced);
            // For the frame at 15, 8 of 10 x 6 on a 20 x 12 canvas, the union is 25 x 14, which
            // holds the frame whole.
            const auto framePixels = readWithNetpbm(writeGifFrame(canvas.getUnion(frame), frame, interlaced));
            ASSERT_EQ(framePixels.getBounds(), frame.withZeroOrigin());

            juce::Image expected(juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
            {
                juce::Graphics g(expected);
                // Drawing clips at the canvas's edge, so of that same frame only the top left 5 x
                // 4 pixels remain.
                g.drawImageAt(framePixels, frame.getX(), frame.getY());
            }
            EXPECT_EQ(countPixelsUnlike(decodeBytes(gif), expected), 0) << frame.toString() << " " << interlaced;
        }
}

TEST(RealPictures, FactoryPicturesDecodeAsLibjpegDecodesThem)
{
    useFactoryContent();
    const auto root = juce::File(juce::SystemStats::getEnvironmentVariable("AMBIREX_INSTALL_FOLDER", {}));
    int count = 0;

    for (const auto& entry : juce::RangedDirectoryIterator(root, true, "*.jpg;*.jpeg;*.png;*.gif"))
    {
        juce::MemoryBlock block;
        ASSERT_TRUE(entry.getFile().loadFileAsData(block));
        const std::string bytes(static_cast<const char*>(block.getData()), block.getSize());
        // The leading bytes choose the reference reader, not the file's extension, so a JPEG named
        // as a PNG still goes to libjpeg.
        const auto expected = bytes.starts_with("\xff\xd8") ? decodeWithLibjpeg(bytes) : readWithNetpbm(bytes);
        ASSERT_TRUE(expected.isValid()) << entry.getFile().getFullPathName();
        EXPECT_EQ(countPixelsUnlike(decodeBytes(bytes), expected), 0) << entry.getFile().getFullPathName();
        ++count;
    }

    // Without this, a folder that yields no pictures would pass with nothing compared; at least 11
    // are needed.
    EXPECT_GT(count, 10);
}
} // namespace
} // namespace ostrel::test
