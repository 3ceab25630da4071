/*
 * Checks that a DOCTYPE changes nothing in how a drawing looks, and that some DOCTYPEs make it
 * load as nothing. One template holds entity references; replacing them by hand gives the
 * reference drawing, and declaring them in a DOCTYPE gives the drawings under test. Both go
 * through a file and onto a tile of the same size, where they are compared pixel by pixel. A
 * refused drawing comes back as an invalid image, which both tests look at.
 */
#include "images/DrawingFile.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** A tile of the library's grid, in pixels. */
const juce::Rectangle<int> tileArea(320, 180);

constexpr auto svgDtd = R"(PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd")";

/** A tile's drawing with its namespaces and a style given as `ns_svg`, `ns_xlink` and `accent`, as a drawing program
    declares them in its DOCTYPE. */
constexpr auto drawingWithEntities =
    R"~(<svg xmlns="&ns_svg;" xmlns:xlink="&ns_xlink;" width="160" height="90" viewBox="0 0 160 90">
  <defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#235"/>
  </linearGradient><path id="p" d="M0 0 L30 0 L15 20 Z"/></defs>
  <rect width="160" height="90" fill="url(#g)"/>
  <circle cx="50" cy="45" r="30" style="&accent;"/>
  <use xlink:href="#p" x="100" y="30"/>
</svg>
)~";

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as the loop would then never end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// These values must equal those that the first test declares as entities, or its pixel comparison
// fails.
const std::string withoutEntities =
    replaceAll(replaceAll(replaceAll(drawingWithEntities, "&ns_svg;", "http://www.w3.org/2000/svg"), "&ns_xlink;",
                          "http://www.w3.org/1999/xlink"),
               "&accent;", "fill:#c03030;stroke:#000;stroke-width:2");

const std::string namespaces = R"(<!ENTITY ns_svg "http://www.w3.org/2000/svg">
  <!ENTITY ns_xlink "http://www.w3.org/1999/xlink">)";

std::string declaring(const std::string& entities)
{
    // The XML declaration and a comment come before the DOCTYPE, so a reader has to get past both
    // to find it.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Written by a drawing program -->\n<!DOCTYPE svg "
           + std::string(svgDtd) + " [\n  " + entities + "\n]>\n" + drawingWithEntities;
}

juce::Image drawAsTile(const std::string& text)
{
    // A new name for each call, so no drawing is read from a file that an earlier call wrote.
    const auto file = getSandboxFolder().getNonexistentChildFile("drawing", ".svg");
    file.replaceWithData(text.data(), text.size());

    juce::Image canvas(juce::Image::ARGB, tileArea.getWidth(), tileArea.getHeight(), true);
    const auto drawing = loadDrawingFile(file);
    // An invalid image tells a refusal apart from a drawing that loaded but left the canvas empty.
    if (drawing == nullptr)
        return {};

    juce::Graphics graphics(canvas);
    drawing->drawWithin(graphics, tileArea.toFloat(), juce::RectanglePlacement::centred, 1.0f);
    return canvas;
}

int countDifferingPixels(const juce::Image& actual, const juce::Image& expected)
{
    int differing = 0;
    for (int y = 0; y < tileArea.getHeight(); ++y)
        for (int x = 0; x < tileArea.getWidth(); ++x)
            differing += actual.getPixelAt(x, y) != expected.getPixelAt(x, y);
    return differing;
}

TEST(DoctypeDrawing, ADrawingWithADoctypeIsDrawnAsTheSameDrawingWithout)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto expected = drawAsTile(withoutEntities);
    ASSERT_TRUE(expected.isValid());
    // The 160 by 90 drawing fills the 320 by 180 tile at twice its size, so the circle's centre at
    // 50, 45 lands on pixel 100, 90. Without this check, a style lost from every drawing alike
    // would pass unnoticed.
    ASSERT_NE(expected.getPixelAt(50 * 2, 45 * 2), expected.getPixelAt(5, 5)) << "The accent must show";

    const std::vector<std::pair<const char*, std::string>> drawings{
        {"as graphviz writes it", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<!DOCTYPE svg "
                                      + std::string(svgDtd) + ">\n<!-- Generated -->\n" + withoutEntities},
        {"with namespaces and a style as entities",
         declaring(namespaces + R"(<!ENTITY accent "fill:#c03030;stroke:#000;stroke-width:2">)")},
    };

    for (const auto& [what, text] : drawings)
    {
        SCOPED_TRACE(what);
        const auto drawn = drawAsTile(text);
        ASSERT_TRUE(drawn.isValid());
        EXPECT_EQ(countDifferingPixels(drawn, expected), 0);
    }
}

TEST(DoctypeDrawing, ADrawingWhoseDoctypeIsRefusedShowsNothing)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // The file exists and holds a valid style, so a refusal below cannot come from a missing file.
    const auto elsewhere = getSandboxFolder().getChildFile("accent.txt");
    ASSERT_TRUE(elsewhere.replaceWithText("fill:#c03030"));

    // The first accent would close the style attribute and add a rectangle of its own. The nested
    // one expands to only 36 characters, so it tests the nesting and not the size.
    const std::vector<std::pair<const char*, std::string>> drawings{
        {"an accent that holds markup",
         declaring(namespaces + R"(<!ENTITY accent '"/><rect width="160" height="90" fill="red'>)")},
        {"an accent read from a file",
         declaring(namespaces + "<!ENTITY accent SYSTEM \"" + elsewhere.getFullPathName().toStdString() + "\">")},
        {"laughs within laughs", declaring(namespaces + R"(<!ENTITY a "fill:red;"><!ENTITY accent "&a;&a;&a;&a;">)")},
        {"a DOCTYPE of another root",
         replaceAll(declaring(namespaces + R"(<!ENTITY accent "">)"), "DOCTYPE svg", "DOCTYPE html")},
    };

    for (const auto& [what, text] : drawings)
        EXPECT_FALSE(drawAsTile(text).isValid()) << what;
}
} // namespace
} // namespace ostrel::test
