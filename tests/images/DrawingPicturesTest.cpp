/*
 * Embeds photographs in SVG text as data links, loads the file through loadDrawingFile and checks
 * the outcome in two ways: by the pixel size and place of the images in the loaded component tree,
 * and by the colours of the drawing painted into one tile. makePhoto builds an element,
 * writePictureDrawing wraps such elements and writes them out, and findPictures and
 * drawPictureTile examine what was loaded. Each test holds a framework initialiser for its whole
 * length, because the components and images are made and destroyed within it.
 */
#include "images/DrawingFile.h"
#include "images/ImageDecoder.h"
#include "tests/content/items/TinyItems.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** A tile of the library's grid at twice the density, in pixels. */
const juce::Rectangle<int> pictureTile(296, 166);

// Both arguments are pasted in unescaped: `size` must be attributes for the opening tag and `body`
// well-formed elements. The file name is fixed, so a second call in the same sandbox folder
// replaces the first drawing.
juce::File writePictureDrawing(const std::string& size, const std::string& body)
{
    const auto text = R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )~" + size
                      + ">" + body + "</svg>";
    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    file.replaceWithData(text.data(), text.size());
    return file;
}

// `place` goes into the tag as written, so it holds whole attributes such as x or width. Without a
// width and height the photograph's own size has to serve.
std::string makePhoto(const std::string& jpeg, const std::string& place)
{
    return "<image " + place + R"~( xlink:href=")~" + makeDataLink("image/jpeg", jpeg) + R"~("/>)~";
}

// The canvas starts transparent, and the placement keeps the drawing's proportions, so whatever
// the drawing does not cover stays at alpha 0.
juce::Image drawPictureTile(const juce::Drawable& drawing)
{
    juce::Image canvas(juce::Image::ARGB, pictureTile.getWidth(), pictureTile.getHeight(), true);
    juce::Graphics graphics(canvas);
    drawing.drawWithin(graphics, pictureTile.toFloat(), juce::RectanglePlacement::centred, 1.0f);
    return canvas;
}

// Walks the tree depth first, a parent before its children, so that pictures inside groups are
// found too. The pointers belong to the drawing and are valid only while it lives.
std::vector<const juce::DrawableImage*> findPictures(const juce::Component& component)
{
    std::vector<const juce::DrawableImage*> found;

    if (const auto* picture = dynamic_cast<const juce::DrawableImage*>(&component))
        found.push_back(picture);

    for (const auto* child : component.getChildren())
        for (const auto* picture : findPictures(*child))
            found.push_back(picture);

    return found;
}

/** Where the picture lies in the drawing's units, in a drawing whose extent starts at its origin. */
juce::Rectangle<float> placeOf(const juce::DrawableImage& picture)
{
    // Only the picture's own transform is applied; one set on a group around it would not be
    // counted.
    return picture.getDrawableBounds().transformedBy(picture.getTransform());
}

/** The largest difference in any channel between two colours. */
int differenceOf(juce::Colour a, juce::Colour b)
{
    // Alpha counts like the colours, so a transparent pixel against an opaque colour differs by
    // 255 and cannot pass as a dark one.
    return std::max({std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                     std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha())});
}

TEST(DrawingPictures, APhotographOfContentsSizeIsKeptWhereItIsShown)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto jpeg = writeJpeg(2192, 1292, JpegScript::progressive);
    const auto photo = decodeImage(juce::MemoryBlock(jpeg.data(), jpeg.size()));
    ASSERT_TRUE(photo.isValid());

    const auto drawing = loadDrawingFile(
        writePictureDrawing(R"~(width="2192" height="1292")~", makePhoto(jpeg, R"~(width="2192" height="1292")~")));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->getDrawableBounds(), juce::Rectangle<float>(2192, 1292));

    const auto pictures = findPictures(*drawing);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front()->getImage().getBounds(), photo.getBounds());

    // The tile looks as the photograph drawn straight into it, within what resampling changes.
    const auto shown = drawPictureTile(*drawing);
    // The reference uses the same canvas size and placement, so the margins agree as well: 2192 x
    // 1292 fits 296 x 166 at a scale of about 0.128, which leaves some 7 transparent columns on
    // either side.
    juce::Image expected(juce::Image::ARGB, pictureTile.getWidth(), pictureTile.getHeight(), true);
    {
        juce::Graphics graphics(expected);
        graphics.drawImage(photo, pictureTile.toFloat(), juce::RectanglePlacement::centred);
    }

    double difference = 0;

    for (int y = 0; y < pictureTile.getHeight(); ++y)
        for (int x = 0; x < pictureTile.getWidth(); ++x)
            difference += differenceOf(shown.getPixelAt(x, y), expected.getPixelAt(x, y));

    // A mean over all 49,136 pixels of the tile, margins included: single pixels along sharp edges
    // may differ by far more than 8.
    EXPECT_LE(difference / (pictureTile.getWidth() * pictureTile.getHeight()), 8.0);
}

TEST(DrawingPictures, ThreePhotographsSideBySideAreAllShownAtTheirSize)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const std::array<juce::uint32, 3> colours{0xffd03020, 0xff20b040, 0xff2040d0};
    std::string photos;

    // The photographs start at x 0, 600 and 1200, so at their own width of 600 they fill the 1800
    // units without gap or overlap.
    for (size_t i = 0; i < colours.size(); ++i)
        photos += makePhoto(makeJpeg(600, 360, colours[i]), "x=\"" + std::to_string(i * 600) + "\"");

    const auto drawing = loadDrawingFile(writePictureDrawing(R"~(width="1800" height="360")~", photos));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->getDrawableBounds(), juce::Rectangle<float>(1800, 360));
    EXPECT_EQ(findPictures(*drawing).size(), 3u);

    // The pictureTile is filled across: each third shows its own photograph, none of them larger than its share.
    const auto shown = drawPictureTile(*drawing);
    // The first row of the band that the drawing fills: 296 * 360 / 1800 gives 59 rows, and (166 -
    // 59) / 2 gives 53. Multiplying before dividing matters, since 360 / 1800 alone is 0 in
    // integers.
    const auto top = (pictureTile.getHeight() - pictureTile.getWidth() * 360 / 1800) / 2;

    for (size_t i = 0; i < colours.size(); ++i)
    {
        // The middle column of each third: 49, 147 and 246.
        const auto x = static_cast<int>(i) * pictureTile.getWidth() / 3 + pictureTile.getWidth() / 6;
        EXPECT_LE(differenceOf(shown.getPixelAt(x, top + 5), juce::Colour(colours[i])), 12) << i;
    }
}

TEST(DrawingPictures, APhotographShownLargerThanItIsScaledAsTheParserScalesIt)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // The black ground lies under the whole photograph, so a photograph that failed to paint would
    // leave the centre 224 away from the expected colour.
    const auto drawing = loadDrawingFile(writePictureDrawing(
        R"~(width="1200" height="720")~",
        R"~(<rect width="1200" height="720" fill="#000"/>)~"
            + makePhoto(makeJpeg(600, 360, 0xffe0c020), R"~(x="0" y="0" width="1200" height="720")~")));
    ASSERT_NE(drawing, nullptr);

    const auto pictures = findPictures(*drawing);
    ASSERT_EQ(pictures.size(), 1u);
    // The parser scales a picture to the whole pixels of its place, which the largest view shows all of.
    EXPECT_EQ(pictures.front()->getImage().getBounds(), juce::Rectangle<int>(1200, 720));
    EXPECT_EQ(placeOf(*pictures.front()), juce::Rectangle<float>(1200, 720));
    EXPECT_LE(
        differenceOf(drawPictureTile(*drawing).getPixelAt(pictureTile.getWidth() / 2, pictureTile.getHeight() / 2),
                     juce::Colour(0xffe0c020)),
        12);
}

TEST(DrawingPictures, APictureShownSmallIsKeptAtThePixelsThatTheLargestViewNeeds)
{
    const juce::ScopedJuceInitialiser_GUI framework;

    // The drawing fills the largest view at one pixel to its unit, and the picture takes a quarter of each side.
    const auto drawing = loadDrawingFile(writePictureDrawing(
        R"~(width="2192" height="1292")~",
        R"~(<rect width="2192" height="1292" fill="#000"/>)~"
            + makePhoto(writeJpeg(2192, 1292, JpegScript::baseline), R"~(x="100" y="50" width="548" height="323")~")));
    ASSERT_NE(drawing, nullptr);

    const auto pictures = findPictures(*drawing);
    ASSERT_EQ(pictures.size(), 1u);
    // A quarter of 2192 and of 1292: one sixteenth of the photograph's pixels are kept.
    EXPECT_EQ(pictures.front()->getImage().getBounds(), juce::Rectangle<int>(548, 323));
    // Keeping fewer pixels must not move or resize the picture in the drawing's units.
    EXPECT_EQ(placeOf(*pictures.front()), juce::Rectangle<float>(100, 50, 548, 323));
}
} // namespace
} // namespace ostrel::test
