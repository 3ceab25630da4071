/*
 * Generates large SVG drawings and checks that loading and painting each one holds at most 64 MiB
 * at its peak. The drawings form a table of names and functions, and a function builds its text
 * only when its test runs. The table is built anew to count the rows, to name the tests and to run
 * each of them, so its order and length must come out the same every time. A test writes the text
 * to a file, starts the allocation counter, and then loads and paints.
 */
#include "images/DrawingFile.h"
#include "tests/content/items/TinyItems.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace ostrel::test
{
namespace
{
std::string makeLimitDrawing(const std::string& body)
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="320")~"
           R"~( height="180">)~"
           + body + "</svg>";
}

/** Drawings at the edge of each limit that the reader once set on what the framework would cost: 50,000 elements
    parsed, style sheets of 100,000 characters, a million characters of path data, 100,000 dashes, gradients of 256
    stops and 50,000 stops read, and text of 10,000 characters. Each must be drawn, within its memory. */
std::vector<std::pair<std::string, std::function<std::string()>>> makeDrawingsAtTheLimits()
{
    // Ten short of the limit, which leaves room for the root and the few elements around the
    // repeated ones.
    const auto elements = 50'000 - 10;
    // Comes to 5,000. A rule such as ".c4999{fill:#f80}" has 17 characters, so counting 20 for
    // each keeps the sheet below 100,000.
    const auto classes = std::min(elements, 100'000 / 20);
    // A function and not a finished link, so that listing the rows for their names or number
    // encodes no JPEG.
    const auto photoOfContentsSize = []
    { return makeDataLink("image/jpeg", writeJpeg(2192, 1292, JpegScript::progressive)); };

    // The rows capture by copy because they are called after this function has returned, when its
    // locals are gone.
    return {
        // Laid out over the view: in one strip 7 high, each square would fill the height of a view that the
        // drawing fills, and 5,000 of them its pixels hundreds of times over, which the bound on painted views
        // refuses; this row is about the style sheet.
        {"elements, each of a class of its own",
         [=]
         {
             return makeLimitDrawing(
                 "<style>" + repeatText(classes, [](int i) { return ".c" + std::to_string(i) + "{fill:#f80}"; })
                 + "</style>"
                 + repeatText(classes,
                              [](int i)
                              {
                                  // Each row of squares holds 300, one unit apart, and rows are 10
                                  // apart. Square 4,999 lies at x 199, y 160, so the 17 rows stay
                                  // within the height of 180.
                                  return R"~(<rect class="c)~" + std::to_string(i) + R"~(" x=")~"
                                         + std::to_string(i % 300) + R"~(" y=")~" + std::to_string(i / 300 * 10 % 170)
                                         + R"~(" width="9" height="7"/>)~";
                              }));
         }},
        {"path data",
         [=]
         {
             // The remainders keep x below 317 and y below 179. Both numbers are prime, so the
             // points repeat only after 317 * 179 = 56,743 steps, and the lines cross the area in
             // ever new ways until then.
             return makeLimitDrawing(
                 R"~(<path fill="none" stroke="#f80" d="M0 0)~"
                 + repeatText(1'000'000 / 12,
                              [](int i) { return " L" + std::to_string(i % 317) + " " + std::to_string(i % 179); })
                       .substr(0, size_t{1'000'000} - 20)
                 + R"~("/>)~");
         }},
        {"dashes",
         [=]
         {
             // Each line is 1,000 * 0.45 = 450 long. At 0.5 for a dash and 0.5 for a gap it has
             // 900 pieces, which makes 90,000 over the hundred lines.
             return makeLimitDrawing(repeatText(100,
                                                [](int i)
                                                {
                                                    return R"~(<line y1=")~" + std::to_string(i) + R"~(" x2=")~"
                                                           + std::to_string(100'000 / 100 * 0.45) + R"~(" y2=")~"
                                                           + std::to_string(i)
                                                           + R"~(" stroke="#f80" stroke-dasharray="0.5 0.5"/>)~";
                                                }));
         }},
        {"uses of one path, in groups of a hundred",
         [=]
         {
             // A group counts as 101 elements, itself and its hundred uses. 494 groups make
             // 49,894, which stays below the limit together with the root and the definitions.
             return makeLimitDrawing(
                 R"~(<defs><path id="p" d="M0 0 L4 3 L0 3 Z"/></defs>)~"
                 + repeatText(elements / 101,
                              [](int group)
                              {
                                  return "<g>"
                                         + repeatText(100,
                                                      [group](int j)
                                                      {
                                                          // Numbers the uses through all groups, so that
                                                          // groups do not lie on each other. Use 5 of group 2
                                                          // is 205, which goes to x 180, y 8.
                                                          const auto i = group * 100 + j;
                                                          return R"~(<use xlink:href="#p" transform="translate()~"
                                                                 + std::to_string(i % 80 * 4) + " "
                                                                 + std::to_string(i / 80 * 4) + R"~()"/>)~";
                                                      })
                                         + "</g>";
                              }));
         }},
        {"a clipping path of many shapes for many shapes",
         [=]
         {
             // The clip is 40 stripes of 4 with gaps of 4, which span the width of 320. If each of
             // the 1,190 shapes took a copy of the clip and its stripes, they would come to 1,190
             // * 42 = 49,980 elements.
             return makeLimitDrawing(
                 R"~(<clipPath id="c">)~"
                 + repeatText(40, [](int i)
                              { return R"~(<rect x=")~" + std::to_string(i * 8) + R"~(" width="4" height="180"/>)~"; })
                 + "</clipPath>"
                 + repeatText(elements / 42,
                              [](int i) {
                                  return R"~(<rect y=")~" + std::to_string(i * 4)
                                         + R"~(" width="320" height="3" clip-path="url(#c)"/>)~";
                              }));
         }},
        {"gradients of the most stops",
         [=]
         {
             return makeLimitDrawing(R"~(<linearGradient id="g">)~"
                                     + repeatText(256,
                                                  [](int i)
                                                  {
                                                      // Offsets run from 0 to 255/256, and the colours
                                                      // alternate, so no two neighbouring stops are alike.
                                                      return R"~(<stop offset=")~" + std::to_string(i / 256.0)
                                                             + R"~(" stop-color="#)~" + (i % 2 ? "f80" : "08f")
                                                             + R"~("/>)~";
                                                  })
                                     + "</linearGradient>"
                                     + repeatText(50'000 / 256,
                                                  [](int i) {
                                                      // 195 shapes that each read 256 stops make 49,920,
                                                      // just under the 50,000.
                                                      return R"~(<rect y=")~" + std::to_string(i)
                                                             + R"~(" width="320" height="1")~"
                                                             + R"~( fill="url(#g)"/>)~";
                                                  }));
         }},
        {"text",
         [=]
         {
             return makeLimitDrawing(repeatText(100,
                                                [](int i)
                                                {
                                                    // A hundred lines of a hundred letters make the
                                                    // 10,000. At steps of 1.8 the last baseline is at
                                                    // 178.2, still within the height.
                                                    return R"~(<text y=")~" + std::to_string(i * 1.8)
                                                           + R"~(" font-size="2">)~" + std::string(10'000 / 100, 'W')
                                                           + "</text>";
                                                }));
         }},
        {"a photograph of content's size",
         [=] {
             return makeLimitDrawing(R"~(<image width="320" height="180" xlink:href=")~" + photoOfContentsSize()
                                     + R"~("/>)~");
         }},
        {"three photographs of content's size",
         [=]
         {
             // Encoded once and written into the text three times, so each image element carries
             // its whole data.
             const auto photo = photoOfContentsSize();
             return makeLimitDrawing(repeatText(3,
                                                [&photo](int i)
                                                {
                                                    return R"~(<image x=")~" + std::to_string(i * 100)
                                                           + R"~(" width="100" height="60")~" + R"~( xlink:href=")~"
                                                           + photo + R"~("/>)~";
                                                }));
         }},
    };
}

/** Each row a test of its own, made when it runs, so that the sanitized builds, which run them far slower, take each
    within its time. */
class DrawingCosts : public testing::TestWithParam<std::size_t>
{};

TEST_P(DrawingCosts, DrawingsAtTheEdgeOfEachLimitAreReadAndDrawnWithinTheirMemory)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // The row is copied out, since the table is a temporary that ends with this statement.
    const auto [name, make] = makeDrawingsAtTheLimits()[GetParam()];
    SCOPED_TRACE(name);
    const auto text = make();
    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    file.replaceWithData(text.data(), text.size());
    juce::Image tile(juce::Image::ARGB, 296, 166, true);

    // Created after the text, the file and the tile, so that what these allocated beforehand does
    // not count as the drawing's cost.
    const AllocationCounter allocations;
    {
        const auto drawing = loadDrawingFile(file);
        // Does not end the test on a null drawing, so the pointer is tested again before it is
        // used.
        EXPECT_NE(drawing, nullptr);
        juce::Graphics graphics(tile);

        if (drawing != nullptr)
            drawing->drawWithin(graphics, tile.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    EXPECT_LE(allocations.getPeakHeldBytes(), std::size_t{64} << 20);
}

// The range excludes its end, so the parameters are exactly the indices of the table. The table is
// built here while the tests are being registered, before any of them runs.
INSTANTIATE_TEST_SUITE_P(Rows, DrawingCosts, testing::Range(std::size_t{0}, makeDrawingsAtTheLimits().size()),
                         [](const testing::TestParamInfo<std::size_t>& row)
                         {
                             // GoogleTest takes letters, digits and underscores in these names and
                             // needs them to be unique. Two rows whose names differ only in
                             // punctuation would therefore clash.
                             auto name = makeDrawingsAtTheLimits()[row.param].first;
                             // The cast matters because `isalnum` is undefined for negative
                             // values, which a plain char can hold.
                             for (auto& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
} // namespace
} // namespace ostrel::test
