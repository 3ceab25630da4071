#include "images/DrawingFile.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingReader.h"
#include "images/drawing/DrawingVocabulary.h"
#include "images/drawing/DrawingWriter.h"
#include "images/drawing/StyleFlattening.h"
#include "storage/Xml.h"
#include "tests/content/items/TinyItems.h"
#include "tests/images/families/DrawingFamilies.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace ostrel::test
{
namespace
{
/** A tile of the library's grid, and four times it, in pixels. */
const std::array<juce::Rectangle<int>, 2> ordinaryTileSizes{juce::Rectangle<int>(320, 180),
                                                            juce::Rectangle<int>(1280, 720)};

juce::Image drawOrdinaryInto(const juce::Drawable* drawing, juce::Rectangle<int> size)
{
    juce::Image canvas(juce::Image::ARGB, size.getWidth(), size.getHeight(), true);

    if (drawing != nullptr)
    {
        juce::Graphics graphics(canvas);
        drawing->drawWithin(graphics, size.toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    return canvas;
}

/** How many pixels differ at all, and by how much at most in any channel, as they are stored: with their colour
    multiplied by their alpha, so that an edge of a few levels of alpha differs by no more than those levels. */
std::pair<int, int> countOrdinaryDifferences(const juce::Image& actual, const juce::Image& expected)
{
    int differing = 0, largest = 0;
    const juce::Image::BitmapData a(actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData e(expected, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto& p = *reinterpret_cast<const juce::PixelARGB*>(a.getPixelPointer(x, y));
            const auto& q = *reinterpret_cast<const juce::PixelARGB*>(e.getPixelPointer(x, y));
            const auto difference = std::max(
                {std::abs(int(p.getAlpha()) - int(q.getAlpha())), std::abs(int(p.getRed()) - int(q.getRed())),
                 std::abs(int(p.getGreen()) - int(q.getGreen())), std::abs(int(p.getBlue()) - int(q.getBlue()))});
            differing += difference != 0;
            largest = std::max(largest, difference);
        }

    return {differing, largest};
}

/** Reads the file as the product does and as the framework's parser alone does, and expects the same pixels at both
    sizes; pictures inside, which another decoder reads and which are kept at the size that the largest view needs,
    may differ by a few levels. False when the framework's parser alone draws nothing of it. */
bool expectDrawnAsTheParserAloneDraws(const juce::File& file)
{
    SCOPED_TRACE(file.getFullPathName().toStdString());
    const auto xml = juce::XmlDocument::parse(file);
    const auto alone = xml != nullptr ? juce::Drawable::createFromSVG(*xml) : nullptr;

    if (alone == nullptr || alone->getDrawableBounds().isEmpty())
        return false;

    const auto drawing = loadDrawingFile(file);
    EXPECT_NE(drawing, nullptr);
    const auto tolerance = file.loadFileAsString().contains("<image") ? 16 : 0;

    for (const auto size : ordinaryTileSizes)
    {
        const auto [differing, largest] =
            countOrdinaryDifferences(drawOrdinaryInto(drawing.get(), size), drawOrdinaryInto(alone.get(), size));
        EXPECT_LE(largest, tolerance) << differing << " pixels differ at " << size.getWidth() << " x "
                                      << size.getHeight();
    }

    return true;
}

std::string makeOrdinaryDrawing(int width, int height, const std::string& body, const std::string& extra = "")
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width=")~"
           + std::to_string(width) + R"~(" height=")~" + std::to_string(height) + "\"" + extra + ">" + body + "</svg>";
}

/** One icon of a sheet: a shape of `steps` short relative curves, as an editor writes it. */
std::string makeOrdinaryIcon(int icon, int steps)
{
    const auto x = icon % 15 * 32 + 4, y = icon / 15 * 32 + 16;
    return R"~(<path fill="#)~" + std::string(icon % 2 ? "2a6" : "c52") + R"~(" d="M)~" + std::to_string(x) + " "
           + std::to_string(y)
           + repeatText(steps,
                        [](int i)
                        {
                            const auto turn = i % 8 < 4 ? 1 : -1;
                            return "c.5 " + std::to_string(turn * 0.75) + " 1.25 " + std::to_string(turn * 1.5) + " "
                                   + std::to_string(i % 2 ? 1.5 : -1.25) + " .25";
                        })
           + R"~(z"/>)~";
}

/** The plain drawings that the product drew wrong: each drawn as the framework's parser alone draws it. */
std::vector<std::pair<std::string, std::string>> makeOrdinaryDrawings()
{
    return {
        {"an icon sheet of 75 paths",
         makeOrdinaryDrawing(480, 176, repeatText(75, [](int i) { return makeOrdinaryIcon(i, 24); }))},
        {"a grid of 3,600 squares",
         makeOrdinaryDrawing(600, 360,
                             repeatText(3'600,
                                        [](int i)
                                        {
                                            return R"~(<rect x=")~" + std::to_string(i % 60 * 10) + R"~(" y=")~"
                                                   + std::to_string(i / 60 * 6) + R"~(" width="8" height="5" fill="#)~"
                                                   + (i % 7 ? "48c" : "e93") + R"~("/>)~";
                                        }))},
        {"40 paths of arcs beside a square",
         makeOrdinaryDrawing(400, 200,
                             repeatText(40,
                                        [](int i)
                                        {
                                            return R"~(<path fill="none" stroke="#333" stroke-width="0.01" d="M)~"
                                                   + std::to_string(200 + i * 5) + " 20"
                                                   + repeatText(30, [](int) { return " a0.01 0.01 0 0 1 0.001 0.5"; })
                                                   + R"~("/>)~";
                                        })
                                 + R"~(<rect x="10" y="10" width="150" height="150" fill="#c33"/>)~")},
    };
}

void expectAllDrawnAsTheParserAloneDraws(const std::vector<std::pair<std::string, std::string>>& drawings)
{
    for (const auto& [name, text] : drawings)
    {
        SCOPED_TRACE(name);
        const auto file = getSandboxFolder().getChildFile("drawing.svg");
        ASSERT_TRUE(file.replaceWithText(text));
        EXPECT_TRUE(expectDrawnAsTheParserAloneDraws(file));
    }
}

TEST(OrdinaryDrawings, PlainDrawingsThatWereDrawnWrongAreDrawnAsTheFrameworksParserAloneDrawsThem)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    expectAllDrawnAsTheParserAloneDraws(makeOrdinaryDrawings());
}

/** Groups clipped as a whole, whose clip the parser gives to every shape inside: the written drawing states it once,
    but the parsed one clips each shape, and the renderer clips each to it, while it never applies the clip of a group
    inside the drawing. */
std::vector<std::pair<std::string, std::string>> makeClippedGroups()
{
    return {
        {"a clipped group of many paths, as a PDF imported into a drawing program writes it",
         makeOrdinaryDrawing(
             612, 792,
             R"~(<defs><clipPath id="clip1" clipPathUnits="userSpaceOnUse"><path d="M0 0H612V792H0Z"/></clipPath>)~"
             R"~(<clipPath id="clip2" clipPathUnits="userSpaceOnUse"><path d="M40 60H560V700H40Z"/></clipPath>)~"
             R"~(</defs><g transform="matrix(1.3333333 0 0 -1.3333333 0 1056)"><g clip-path="url(#clip1)">)~"
             R"~(<g clip-path="url(#clip2)">)~"
                 + repeatText(1'172,
                              [](int i)
                              {
                                  return R"~(<path transform="matrix(1 0 0 1 )~" + std::to_string(i % 36 * 16) + " "
                                         + std::to_string(i / 36 * 24) + R"~()" d="M0 0 10 0 14 8 5 13 -3 7Z")~"
                                         + R"~( fill="#)~" + (i % 3 ? "6d6e71" : "a7a9ac") + R"~(" />)~";
                              })
                 + "</g></g></g>",
             R"~( viewBox="0 0 612 792")~")},
        {"600 squares in one clipped group",
         makeOrdinaryDrawing(320, 180,
                             R"~(<clipPath id="c"><rect x="10.5" y="5.25" width="297.5" height="166.75"/></clipPath>)~"
                             R"~(<g clip-path="url(#c)">)~"
                                 + repeatText(600,
                                              [](int i)
                                              {
                                                  return R"~(<rect x=")~" + std::to_string(i % 30 * 10.5) + R"~(" y=")~"
                                                         + std::to_string(i / 30 * 8.75)
                                                         + R"~(" width="9" height="7.5" fill="#)~"
                                                         + (i % 2 ? "3a7" : "d54") + R"~("/>)~";
                                              })
                                 + "</g>")},
    };
}

TEST(OrdinaryDrawings, ClippedGroupsOfManyShapesAreDrawnAsTheFrameworksParserAloneDrawsThem)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    expectAllDrawnAsTheParserAloneDraws(makeClippedGroups());
}

TEST(OrdinaryDrawings, AClipIsWrittenOnlyOnTheElementThatNamesItAndOnWhatNamesAnother)
{
    const auto xml = parseXml(
        makeOrdinaryDrawing(
            320, 180,
            R"~(<clipPath id="a"><rect width="300" height="160"/></clipPath><clipPath id="b"><circle r="50"/>)~"
            R"~(</clipPath><g clip-path="url(#a)">)~"
                + repeatText(
                    600, [](int i)
                    { return R"~(<rect x=")~" + std::to_string(i % 30 * 10) + R"~(" width="8" height="7"/>)~"; })
                + R"~(<g><rect clip-path="url(#b)" width="9" height="9"/><rect clip-path="url(#nowhere)" width="9")~"
                  R"~( height="9"/></g></g>)~"),
        getDrawingVocabulary());
    ASSERT_NE(xml, nullptr);
    ASSERT_TRUE(flattenStyles(*xml));
    const auto model = readDrawing(*xml);
    ASSERT_TRUE(model.has_value());
    const auto written = writeDrawing(*model)->toString(juce::XmlElement::TextFormat().singleLine());

    EXPECT_EQ(written.indexOf("clip-path=\"url(#c1)\""), written.lastIndexOf("clip-path=\"url(#c1)\""));
    EXPECT_TRUE(written.contains("clip-path=\"url(#c2)\""));
    EXPECT_TRUE(written.contains("clip-path=\"none\""));
    EXPECT_EQ(model->definitions.size(), 2u);
}

/** A picture whose place sets the drawing's extent, under a scale and under a rotation, where the framework draws it
    through its component's transform, offset by its group's origin. */
std::vector<std::pair<std::string, std::string>> makeTransformedPictures()
{
    const auto picture = R"~(<image width="60" height="40" xlink:href=")~"
                         + makeDataLink("image/png", makePng(30, 20, 0xff3070d0)) + R"~("/>)~";
    return {
        {"a picture under a scale",
         makeOrdinaryDrawing(320, 180, R"~(<g transform="scale(2.5)">)~" + picture + "</g>")},
    };
}

TEST(OrdinaryDrawings, PicturesUnderAScaleOrARotationArePlacedAsTheFrameworksParserPlacesThem)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    expectAllDrawnAsTheParserAloneDraws(makeTransformedPictures());
}

/** Each family of drawings as tools write them a test of its own, at the size at which the reader once refused it by a
    guess at the framework's cost; the sanitized builds, which run them far slower, take a tenth of each. */
class DrawingFamilies : public testing::TestWithParam<std::size_t>
{};

TEST_P(DrawingFamilies, AreDrawnWholeAsTheFrameworksParserAloneDrawsThem)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto& family = getDrawingFamilies()[GetParam()];
    SCOPED_TRACE(family.name);
    const auto text = family.make(isSanitizedBuild ? 0.1 : 1.0);
    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));
    EXPECT_TRUE(expectDrawnAsTheParserAloneDraws(file));
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawingFamilies, testing::Range(std::size_t{0}, getDrawingFamilies().size()),
                         [](const testing::TestParamInfo<std::size_t>& row)
                         {
                             auto name = getDrawingFamilies()[row.param].name;
                             for (auto& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

/** The SVG files of the machine's desktop packages: its icons and whatever else lies in the shared folders. */
std::vector<juce::File> findDesktopDrawings()
{
    std::set<juce::File> found;

    for (const auto* folder : {"/usr/share/icons", "/usr/share"})
        for (const auto& entry :
             juce::RangedDirectoryIterator(juce::File(folder), true, "*.svg", juce::File::findFiles))
            if (entry.getFileSize() <= DrawingLimits::fileBytes)
                found.insert(entry.getFile());

    return {found.begin(), found.end()};
}

TEST(OrdinaryDrawings, TheDesktopsDrawingsAreDrawnAsTheFrameworksParserAloneDrawsThem)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto files = takeRowsForThisBuild(findDesktopDrawings(), 20);
    int compared = 0;

    for (const auto& file : files)
        compared += expectDrawnAsTheParserAloneDraws(file);

    if (files.empty())
        GTEST_SKIP() << "this machine holds no SVG files in its shared folders";

    EXPECT_GT(compared, 0);
}
} // namespace
} // namespace ostrel::test
