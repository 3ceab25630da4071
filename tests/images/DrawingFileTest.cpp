/*
 * Feeds SVG texts to `loadDrawingFile` and judges the drawing that comes back. Hostile texts must
 * be drawn or refused as their row says, within limits on memory, and those too costly to read in
 * this process go to a worker. Ordinary texts must look the same as when JUCE's parser reads them
 * directly, up to a tolerance for embedded pictures. The last tests cover path data that ends in a
 * command without its value, first as text and then by the bounds of what is drawn. The texts pass
 * through one sandbox file that each write replaces, so a drawing has to be loaded before the next
 * is written.
 */
#include "images/DrawingFile.h"
#include "images/EmbeddedResources.h"
#include "images/drawing/SvgSyntax.h"
#include "storage/Xml.h"
#include "tests/content/items/TinyItems.h"
#include "tests/images/DrawingTrial.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** A tile of the library's grid, in pixels. */
const juce::Rectangle<int> tile(320, 180);

// `size` is raw attribute text, so a row can give other attributes of the root in its place.
// Nothing is escaped, and `body` must be well-formed markup.
std::string makeDrawing(const std::string& body, const std::string& size = R"~(width="100" height="60")~")
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )~" + size + ">"
           + body + "</svg>";
}

// `link` goes into the attribute as it is, so it must not hold a double quote, an ampersand or a
// "<".
std::string makePicture(const std::string& link, const std::string& place = R"~(x="10" y="5" width="40" height="30")~")
{
    return R"~(<image )~" + place + R"~( xlink:href=")~" + link + R"~("/>)~";
}

juce::File writeDrawing(const std::string& text)
{
    // The name is fixed, so the returned file holds this text only until the next call.
    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    file.replaceWithData(text.data(), text.size());
    return file;
}

// A null drawing leaves the canvas transparent, which lets callers paint first and check for a
// refusal afterwards.
juce::Image drawTile(const juce::Drawable* drawing)
{
    juce::Image canvas(juce::Image::ARGB, tile.getWidth(), tile.getHeight(), true);

    if (drawing != nullptr)
    {
        juce::Graphics graphics(canvas);
        drawing->drawWithin(graphics, tile.toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    return canvas;
}

/** How many pixels differ, by how much at most in any channel, and how many are mostly red. */
struct Comparison
{
    int differing = 0;
    int largestDifference = 0;
    int red = 0;
};

// Walks the area of `actual` and reads `expected` at the same places, so both images must have the
// same size.
Comparison compare(const juce::Image& actual, const juce::Image& expected)
{
    Comparison result;

    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            const auto pixel = actual.getPixelAt(x, y);
            const auto other = expected.getPixelAt(x, y);
            // Counts any change of the stored colour, however faint the pixel is. A pixel of alpha
            // 2 that is red in one image and black in the other counts here, but adds a difference
            // of only about 2 below.
            result.differing += pixel.getARGB() != other.getARGB();

            // Premultiplied, as they are drawn: the colour of a pixel that is nearly transparent hardly shows.
            const auto p = pixel.getPixelARGB(), q = other.getPixelARGB();

            for (const auto& [a, b] : {std::pair{p.getRed(), q.getRed()},
                                       {p.getGreen(), q.getGreen()},
                                       {p.getBlue(), q.getBlue()},
                                       {p.getAlpha(), q.getAlpha()}})
                result.largestDifference = std::max(result.largestDifference, std::abs(int(a) - int(b)));
            // Blue is left out of the test, so magenta counts as red too. Faint pixels do not
            // count, as alpha must be above 200.
            result.red += pixel.getRed() > 200 && pixel.getGreen() < 60 && pixel.getAlpha() > 200;
        }

    return result;
}

enum class Outcome
{
    // The loader returns null.
    refused,
    // The loader returns a drawing. How it looks is not checked.
    drawn,
    drawnWithoutRed,
    // A drawing and a null are both accepted, and only the memory limits are checked.
    either,

    /** Costs the framework more than a drawing's budget of time or memory, which only the drawing worker enforces. */
    overTheBudget,
};

// The name appears in the trace of a failure. It need not be unique: the damaged GIFs share one
// name among the three changes made at the same byte.
struct Hostile
{
    std::string name;
    std::string drawing;
    Outcome outcome;
};

/** The place and size of the `i`th of many small squares, side by side in rows of 50, as the shapes of a drawing lie,
    so that together they fill the view once. */
std::string placeInGrid(int i)
{
    // Square 1,499 goes to x 245, y 145, so 1,500 squares tile an area of 250 by 150 without
    // overlap.
    return "x=\"" + std::to_string(i % 50 * 5) + "\" y=\"" + std::to_string(i / 50 * 5) + "\" width=\"5\" height=\"5\"";
}

std::vector<Hostile> makeHostileDrawings()
{
    // The picture really exists below the folder that the drawing is written to, so a refused link
    // cannot be put down to a missing file.
    const auto red = getSandboxFolder().getChildFile("elsewhere/red.png");
    red.getParentDirectory().createDirectory();
    const auto redPng = makePng(8, 8, 0xffff0000);
    red.replaceWithData(redPng.data(), redPng.size());

    const std::string square = R"~(<rect width="50" height="50"/>)~";
    // Names the clipping path "c", so a drawing that holds this shape has to define an element of
    // that id.
    const std::string clipped = R"~(<rect width="90" height="50" fill="blue" clip-path="url(#c)"/>)~";
    // The cost is the length divided by a dash and its gap: 100,000 / 0.002 makes 50 million
    // dashes, and a length of 10,000 still makes 5 million. A list of zeros does not advance along
    // the line at all.
    const auto dashedLine = [](int length, const std::string& dashes)
    {
        return makeDrawing(R"~(<line x1="0" y1="5" x2=")~" + std::to_string(length)
                           + R"~(" y2="5" stroke="black" stroke-dasharray=")~" + dashes + R"~("/>)~");
    };

    // Some rows rest on arithmetic. The PNG holds little more than a header, but at four bytes a
    // pixel its size would take 3.6 billion bytes. The nested scales multiply to 1e8, which puts
    // the square's far corner at 5e9, and the twenty relative steps add up to 18 million although
    // each is below a million. 1e39 is beyond the largest float, about 3.4e38. The shapes with
    // classes use numbers that the sheet defines: the last of the 2,000 is c49975, out of 50,000.
    std::vector<Hostile> drawings{
        {"a use of itself", makeDrawing(R"~(<use id="a" xlink:href="#a"/>)~" + square), Outcome::drawn},
        {"two uses of each other", makeDrawing(R"~(<use id="a" xlink:href="#b"/><use id="b" xlink:href="#a"/>)~"),
         Outcome::refused},
        {"a clipping path that uses itself",
         makeDrawing(R"~(<clipPath id="c"><use xlink:href="#c"/>)~" + square + "</clipPath>" + clipped),
         Outcome::drawn},
        {"a clipping path whose group clips by it",
         makeDrawing(R"~(<clipPath id="c"><g clip-path="url(#c)">)~" + square + "</g></clipPath>" + clipped),
         Outcome::drawn},
        {"a group that clips by the path inside it",
         makeDrawing(R"~(<g clip-path="url(#c)"><clipPath id="c"><g>)~" + square + "</g></clipPath>" + square + "</g>"),
         Outcome::drawn},
        {"uses nested deeper than any drawing needs",
         makeDrawing(repeatText(40,
                                [](int i) {
                                    // Each use points to the next, so u0 reaches the path only
                                    // through forty links. The path takes the id u40, which the
                                    // last use, u39, names.
                                    return "<use id=\"u" + std::to_string(i) + "\" xlink:href=\"#u"
                                           + std::to_string(i + 1) + "\"/>";
                                })
                     + R"~(<path id="u40" d="M0 0 L10 10"/>)~"),
         Outcome::drawn},
        {"clipping paths that multiply",
         makeDrawing(repeatText(12,
                                [](int i)
                                {
                                    // Twelve levels of ten shapes, each clipped by the level
                                    // below. Following them all would lead to 10 to the power of
                                    // 12 shapes, from a text of only 120.
                                    return "<clipPath id=\"c" + std::to_string(i) + "\">"
                                           + repeatText(10,
                                                        [i](int) {
                                                            // The last level, c11, names c12, which no element
                                                            // defines, so the chain ends in a link to nothing.
                                                            return "<rect width=\"9\" height=\"9\" clip-path=\"url(#c"
                                                                   + std::to_string(i + 1) + ")\"/>";
                                                        })
                                           + "</clipPath>";
                                })
                     + R"~(<rect width="9" height="9" clip-path="url(#c0)"/>)~"),
         Outcome::drawn},
        {"a PNG that claims 30000 by 30000",
         makeDrawing(makePicture(makeDataLink("image/png", makePngHeader(30000, 30000) + std::string(64, '\0')))),
         Outcome::refused},
        {"a line of 100,000 with dashes of 0.001", dashedLine(100'000, "0.001 0.001"), Outcome::overTheBudget},
        {"a line of 100,000 with dashes of none", dashedLine(100'000, "0,0"), Outcome::overTheBudget},
        {"a line of 10,000 with dashes of 0.001", dashedLine(10'000, "0.001 0.001"), Outcome::overTheBudget},
        {"a picture of one pixel shown at 40000 by 40000",
         makeDrawing(makePicture(makeDataLink("image/png", makePng(1, 1, 0xffff0000)),
                                 R"~(x="0" y="0" width="40000" height="40000")~")),
         Outcome::drawn},
        {"50,000 rules for 2,000 shapes, read in one sheet",
         makeDrawing(
             "<style>" + repeatText(50'000, [](int i) { return ".c" + std::to_string(i) + "{fill:#123456}\n"; })
             + "</style>"
             + repeatText(2'000, [](int i)
                          { return "<rect class=\"c" + std::to_string(i * 25) + "\" width=\"5\" height=\"5\"/>"; })),
         Outcome::drawn},
        {"4,000 rules for 1,500 shapes",
         makeDrawing(
             "<style>" + repeatText(4'000, [](int i) { return ".c" + std::to_string(i) + "{fill:#123456}\n"; })
             + "</style>"
             + repeatText(1'500, [](int i)
                          { return "<rect class=\"c" + std::to_string(i * 2) + "\" " + placeInGrid(i) + "/>"; })),
         Outcome::drawn},
        {"a picture linked by its absolute path", makeDrawing(makePicture(red.getFullPathName().toStdString())),
         Outcome::refused},
        {"a picture linked by a path that climbs out",
         makeDrawing(makePicture("../../../../../../../../.." + red.getFullPathName().toStdString())),
         Outcome::refused},
        {"transforms that carry a point past the limit",
         makeDrawing(R"~(<g transform="scale(1e4)"><g transform="scale(1e4)">)~" + square + "</g></g>"),
         Outcome::refused},
        {"a skew of 90 degrees", makeDrawing(R"~(<g transform="skewX(90)">)~" + square + "</g>"), Outcome::refused},
        {"a length beyond a float", makeDrawing(R"~(<rect width="1e39" height="1e39"/>)~"), Outcome::refused},
        {"relative steps that add up past the limit",
         makeDrawing(R"~(<path d="M0 0)~" + repeatText(20, [](int) { return " l900000 0"; }) + R"~(" stroke="red"/>)~"),
         Outcome::refused},
        {"a font of 1e30", makeDrawing(R"~(<text x="1" y="20" font-size="1e30">Room</text>)~"), Outcome::refused},
        {"a gradient of 5,000 stops",
         makeDrawing(
             R"~(<linearGradient id="g">)~"
             + repeatText(5'000, [](int i)
                          { return "<stop offset=\"" + std::to_string(i / 5000.0) + "\" stop-color=\"#0f0\"/>"; })
             + R"~(</linearGradient><rect width="90" height="50" fill="url(#g)"/>)~"),
         Outcome::drawn},
        {"a megabyte of text", makeDrawing(R"~(<text x="1" y="20">)~" + std::string(1 << 20, 'W') + "</text>"),
         Outcome::overTheBudget},
        {"more elements than any drawing needs",
         makeDrawing(repeatText(100'001, [](int) { return R"~(<rect width="1" height="1"/>)~"; })), Outcome::refused},
        {"1,500 paints of a name that no element has",
         makeDrawing(
             repeatText(1'500, [](int i) { return "<rect " + placeInGrid(i) + R"~( fill="url(#nowhere)"/>)~"; })),
         Outcome::drawn},
        {"a style list of a megabyte on a group of 1,500",
         makeDrawing(R"~(<g style=")~" + repeatText(50'000, [](int) { return "stroke-x:1;"; }) + R"~(fill:red">)~"
                     + repeatText(1'500, [](int i) { return "<rect " + placeInGrid(i) + "/>"; }) + "</g>"),
         Outcome::drawn},
    };

    // The framework picks its reader by the bytes, not by the type that the link names.
    const auto gif = makeGif();

    // A GIF begins with a signature of 6 bytes and a screen descriptor of 7, so starting at 13
    // leaves both whole. The damage then falls on what follows them, at every seventh byte.
    for (size_t at = 13; at < gif.size(); at += 7)
        for (const char change : {'\x01', '\x80', '\xff'})
        {
            auto damaged = gif;
            // The three masks flip the lowest bit, the highest bit or all bits. None of them is
            // zero, so the byte always changes and no row holds the undamaged picture.
            damaged[at] = static_cast<char>(damaged[at] ^ change);
            drawings.push_back({"a GIF marked as a PNG, damaged at " + std::to_string(at),
                                makeDrawing(makePicture(makeDataLink("image/png", damaged))), Outcome::either});
        }

    return drawings;
}

TEST(DrawingFile, HostileDrawingsAreDrawnWithinTheirLimitsOrRefused)
{
    const juce::ScopedJuceInitialiser_GUI framework;

    for (const auto& [name, text, outcome] : makeHostileDrawings())
    {
        SCOPED_TRACE(name);

        // Read here, where nothing bounds the framework's work, it would take what it asks; the worker refuses it.
        if (outcome == Outcome::overTheBudget)
        {
            // The sanitized builds scale the budget by a guess at how much slower they run: either way there.
            const auto trial = tryDrawingInWorker(writeDrawing(text), name);
            EXPECT_TRUE(!trial.isRead || isSanitizedBuild);
            continue;
        }

        // Starts anew for each drawing, so one row's peak does not count against the next. Writing
        // the file, loading and painting all fall within it.
        const AllocationCounter allocations;
        const auto drawing = loadDrawingFile(writeDrawing(text));
        // Painted before the outcome is looked at, so that the limits below also cover what
        // painting allocates. A refused drawing gives an empty tile here.
        const auto picture = drawTile(drawing.get());

        // A single request and the total held at once are bounded separately, each at 256 MiB.
        // Many small blocks can pass the first check and still fail the second.
        EXPECT_LE(allocations.getLargestRequest(), std::size_t{256} << 20);
        EXPECT_LE(allocations.getPeakHeldBytes(), std::size_t{256} << 20);

        if (outcome == Outcome::refused)
        {
            EXPECT_EQ(drawing, nullptr);
        }
        else if (outcome != Outcome::either)
        {
            EXPECT_NE(drawing, nullptr);
        }

        if (outcome == Outcome::drawnWithoutRed)
        {
            EXPECT_EQ(compare(picture, picture).red, 0);
        }
    }
}

/** Drawings as editors write them, which must look as the framework's parser alone draws them. */
std::vector<std::pair<std::string, std::string>> makePlainDrawings()
{
    // Opacity grows from 0 in one corner to (23 + 15) / 40 = 0.95 in the opposite one, so the
    // picture has no opaque pixel and an error in blending or scaling alpha would show.
    juce::Image translucent(juce::Image::ARGB, 24, 16, true);

    for (int y = 0; y < translucent.getHeight(); ++y)
        for (int x = 0; x < translucent.getWidth(); ++x)
            translucent.setPixelAt(x, y,
                                   juce::Colour::fromFloatRGBA(float(x) / 24, 0.3f, float(y) / 16, float(x + y) / 40));

    // Encoded by JUCE itself, so the reference drawing is sure to be able to read the picture
    // back.
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(translucent, png);
    const auto pngLink =
        makeDataLink("image/png", std::string(static_cast<const char*>(png.getData()), png.getDataSize()));
    const auto jpegLink = makeDataLink("image/jpeg", makeJpeg(30, 20, 0xff3080c0));
    // Linked as a PNG although the bytes are a GIF, so this row also covers a link whose type is
    // wrong.
    const auto gifLink = makeDataLink("image/png", makeGif());

    // The name "pictures" is also a key: the test that runs these rows allows a tolerance for that
    // name alone. Renaming the row, or adding pictures to another, would demand an exact match.
    return {
        {"shapes",
         makeDrawing(R"~(<rect x="2" y="3" width="30" height="20" rx="4" fill="#c33" stroke="navy"/>)~"
                     R"~(<circle cx="60" cy="30" r="12" fill="rgb(20,200,90)" opacity="0.7"/>)~"
                     R"~(<ellipse cx="80" cy="45" rx="15" ry="6" fill="none" stroke="#222" stroke-width="2"/>)~"
                     R"~(<line x1="0" y1="59" x2="100" y2="40" stroke="orange"/>)~"
                     R"~(<polyline points="5,55 15,45 25,55 35,45" fill="none" stroke="purple"/>)~"
                     R"~(<polygon points="70,5 90,5 80,20" fill-opacity="0.5"/>)~"
                     R"~(<path d="M40 50 a10 10 0 1 1 20 0 Q70 60 80 55 C85 50 90 58 95 52 Z" fill="teal"/>)~")},
        {"gradients",
         makeDrawing(
             R"~(<defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f80"/>)~"
             R"~(<stop offset="100%" stop-color="#08f" stop-opacity="0.4"/></linearGradient>)~"
             R"~(<linearGradient id="b" xlink:href="#a" gradientUnits="userSpaceOnUse" x1="0" x2="100"/>)~"
             R"~(<radialGradient id="r" cx="50%" cy="50%" r="50%" gradientTransform="scale(1 0.5)">)~"
             R"~(<stop offset="0" stop-color="white"/><stop offset="1" stop-color="black"/></radialGradient>)~"
             R"~(</defs><rect width="100" height="20" fill="url(#a)"/><rect y="20" width="100" height="20")~"
             R"~( fill="url(#b)"/><circle cx="50" cy="50" r="10" fill="url(#r)" stroke="url(#a)"/>)~")},
        {"text", makeDrawing(R"~(<text x="4" y="20" font-size="14" font-weight="bold" fill="#333">Control room)~"
                             R"~(<tspan x="4" y="40" font-style="italic">near field</tspan></text>)~"
                             R"~(<text x="96" y="55" text-anchor="end" font-size="9">2 s</text>)~")},
        {"classes and style lists",
         makeDrawing(
             R"~(<defs><style>.cls-1{fill:#e44;stroke:#000;stroke-width:2px}.cls-2,.cls-3 {fill: #4e4;})~"
             R"~( .cls-3{opacity:.5}</style></defs><g style="stroke: blue; stroke-width: 3">)~"
             R"~(<rect class="cls-1" width="30" height="20"/><rect class="cls-2" x="35" width="30" height="20"/>)~"
             R"~(<rect class="cls-3" x="70" width="30" height="20" style="fill:purple"/></g>)~"
             R"~(<circle class="cls-3" cx="50" cy="45" r="10"/>)~")},
        {"clipping and uses",
         makeDrawing(R"~(<defs><clipPath id="c"><circle cx="30" cy="30" r="25"/></clipPath>)~"
                     R"~(<path id="p" d="M0 0 L20 0 L10 15 Z"/></defs><g clip-path="url(#c)"><rect width="60")~"
                     R"~( height="60" fill="#58a"/><rect x="20" width="10" height="60" fill="#fff"/></g>)~"
                     R"~(<use xlink:href="#p" fill="green" transform="translate(60 10)"/>)~")},
        {"dashes", makeDrawing(R"~(<g stroke="black" fill="none"><path d="M5 10 H95" stroke-dasharray="4 2"/>)~"
                               R"~(<path d="M5 20 H95" stroke-dasharray="5"/><circle cx="50" cy="40" r="15")~"
                               R"~( stroke-dasharray="3,1,1,1"/></g>)~")},
        {"pictures",
         makeDrawing(makePicture(pngLink, R"~(x="0" y="0" width="24" height="16")~")
                     + makePicture(pngLink, R"~(x="30" y="0" width="12" height="8")~")
                     + makePicture(pngLink, R"~(x="50" y="0" width="48" height="40" preserveAspectRatio="none")~")
                     + makePicture(jpegLink, R"~(x="0" y="30")~")
                     + makePicture(gifLink, R"~(x="70" y="40" width="16" height="16")~"))},
    };
}

/** Compares the tile with the framework's parser's own; pictures, which another decoder reads and which are kept at
    the size that the largest view needs, may differ by `tolerance` in any channel. */
void expectLooksAsTheParserAloneDraws(const std::string& name, const std::string& text, int tolerance = 0)
{
    SCOPED_TRACE(name);
    const auto xml = juce::parseXML(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    // Ends only this helper and not the calling test, so the remaining drawings are still
    // compared.
    ASSERT_NE(xml, nullptr);
    // Built from the parsed text without passing through the loader, which makes it an independent
    // reference.
    const auto expected = juce::Drawable::createFromSVG(*xml);
    const auto actual = loadDrawingFile(writeDrawing(text));

    ASSERT_NE(actual, nullptr);
    const auto comparison = compare(drawTile(actual.get()), drawTile(expected.get()));

    // Without a tolerance the stored colours must be equal too. The check below compares
    // premultiplied channels and could miss a changed colour in a nearly transparent pixel.
    if (tolerance == 0)
    {
        EXPECT_EQ(comparison.differing, 0);
    }

    EXPECT_LE(comparison.largestDifference, tolerance) << comparison.differing << " pixels differ";
}

TEST(DrawingFile, PlainDrawingsLookAsTheFrameworksParserAloneDrawsThem)
{
    const juce::ScopedJuceInitialiser_GUI framework;

    // The pictures may be off by 16 out of 255 in a channel. All other rows must match exactly.
    for (const auto& [name, text] : makePlainDrawings())
        expectLooksAsTheParserAloneDraws(name, text, name == "pictures" ? 16 : 0);
}

TEST(DrawingFile, TheProductsOwnDrawingsLookAsBefore)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // Counts the drawings compared, because a loop that finds no resource with the suffix would
    // otherwise pass without testing anything. At least eleven must be found.
    int checked = 0;

    for (const auto& resource : getEmbeddedResources())
        if (juce::String(resource.name).endsWith("_svg"))
        {
            expectLooksAsTheParserAloneDraws(resource.name, std::string(resource.data, size_t(resource.size)));
            ++checked;
        }

    EXPECT_GT(checked, 10);
}

TEST(DrawingFile, PathDataLoseOnlyTheEndingsThatDrawNothing)
{
    // Path data whose last command is complete comes back unchanged, whether it ends in Z or in a
    // line with its value.
    EXPECT_EQ(svg::trimPathData("M1 1 L5 5 Z"), "M1 1 L5 5 Z");
    EXPECT_EQ(svg::trimPathData("M1 1 H5"), "M1 1 H5");
    // Only the command without a value goes; the Z before it draws and stays.
    EXPECT_EQ(svg::trimPathData("M1 1 L5 5 Zv"), "M1 1 L5 5 Z");
    // Here the command has its value, so only the separators behind it are removed.
    EXPECT_EQ(svg::trimPathData("M1 1 H5, \n"), "M1 1 H5");
    // Several bare commands in a row are removed together with the blanks and commas between them,
    // back to the last complete step.
    EXPECT_EQ(svg::trimPathData("M1 1 l2 2 h v ,H"), "M1 1 l2 2");
    // With nothing complete before it, the whole text goes, including the leading blank.
    EXPECT_EQ(svg::trimPathData(" h"), "");
}

TEST(DrawingFile, PathsThatEndInALineWithoutItsValueAreDrawnAsWithout)
{
    // Gives an empty rectangle for a refused drawing. It cannot equal the expected bounds, which
    // are checked not to be empty, so a refusal fails the comparison as well.
    const auto boundsOf = [&](const juce::String& pathData)
    {
        const auto drawing = loadDrawingFile(
            writeDrawing((R"~(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><path d=")~" + pathData
                          + R"~("/></svg>)~")
                             .toStdString()));
        return drawing != nullptr ? drawing->getDrawableBounds() : juce::Rectangle<float>();
    };

    const auto expected = boundsOf("M1 1 L20 10 L5 25 Z");
    ASSERT_FALSE(expected.isEmpty());

    // The endings cover both cases of the letter, separators behind it, and a second Z before it.
    // Each must leave the bounds of the closed triangle as they are.
    for (const auto* ending : {"v", "V", "h ,", "H\t", "Zv"})
        EXPECT_EQ(boundsOf(juce::String("M1 1 L20 10 L5 25 Z") + ending), expected) << ending;
}
} // namespace
} // namespace ostrel::test
