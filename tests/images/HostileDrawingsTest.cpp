#include "tests/content/items/TinyItems.h"
#include "tests/images/DrawingTrial.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

// Drawings that each put one of the parser's corners to work, where a reader that predicts the parser rather than
// writing what it reads was found to crash, hang, or take gigabytes. Each is read and drawn in the worker, as the
// product reads it, at both of a tile's sizes and in the largest view, whole or not at all; where the hostile part
// sits beside a plain one, the plain one must still be drawn, and a drawing that costs the framework more than the
// worker's budget must be refused.
namespace ostrel::test
{
namespace
{
/** A colour that nothing but the plain square of a row draws. */
const auto plainColour = juce::Colour(0xff00ff00);

/** A square of the plain colour, apart from what the drawing tries. */
const std::string plainSquare = R"~(<rect x="60" y="20" width="30" height="30" fill="#00ff00"/>)~";

std::string wrapDrawing(const std::string& body, const std::string& size = R"~(width="100" height="60")~")
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )~"
           R"~(xmlns:svg="http://www.w3.org/2000/svg" )~"
           + size + ">" + body + "</svg>";
}

std::string numberList(int count)
{
    return repeatText(count, [](int i) { return std::to_string(i % 90) + " "; });
}

/** A path of `count` arcs, each half of a circle of radius 5, which the parser makes into lines. */
std::string arcPath(const std::string& id, int count)
{
    return "<path id=\"" + id + "\" fill=\"none\" stroke=\"black\" d=\"M0 30"
           + repeatText(count, [](int i) { return i % 2 == 0 ? " A5 5 0 0 1 10 30" : " A5 5 0 0 1 0 30"; }) + "\"/>";
}

/** 4,000 gradients, each painting a square, that take the 256 stops of one holder `depth` groups deep. */
std::string linkedGradients(int depth)
{
    return "<defs>" + repeatText(depth, [](int) { return "<g>"; }) + R"~(<linearGradient id="s">)~"
           + repeatText(256, [](int i)
                        { return "<stop offset=\"" + std::to_string(i / 256.0) + "\" stop-color=\"#00f\"/>"; })
           + "</linearGradient>" + repeatText(depth, [](int) { return "</g>"; })
           + repeatText(4'000,
                        [](int i) { return "<linearGradient id=\"g" + std::to_string(i) + "\" xlink:href=\"#s\"/>"; })
           + "</defs>"
           + repeatText(4'000, [](int i)
                        { return "<rect width=\"5\" height=\"5\" fill=\"url(#g" + std::to_string(i) + ")\"/>"; });
}

/** What a hostile drawing must give: drawn whole, or refused whole. */
enum class Outcome
{
    drawsPlainSquare,
    refused,
    either,

    /** Costs the framework more than a drawing's budget of time or memory, which only the drawing worker enforces. */
    overTheBudget,

    /** Was refused by a guess at the framework's cost, and is drawn within the worker's budget. */
    withinTheBudget,
};

struct HostileRow
{
    std::string name;
    std::function<std::string()> makeDrawing;

    /** Whether the plain square beside the hostile part must be drawn, the whole drawing refused, or either. */
    Outcome expected;
};

void PrintTo(const HostileRow& row, std::ostream* out)
{
    *out << row.name;
}

std::string describe(const testing::TestParamInfo<HostileRow>& info)
{
    std::string name;

    for (const auto character : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(character)) ? character : '_';

    return name;
}

const std::vector<HostileRow> hostileRows{
    // Any prefix is dropped from a name, declared or not, so these are uses.
    {"a prefixed use of itself", [] { return wrapDrawing(R"~(<svg:use id="u" xlink:href="#u"/>)~" + plainSquare); },
     Outcome::drawsPlainSquare},
    {"two uses of each other under undeclared prefixes",
     [] { return wrapDrawing(R"~(<x:use id="a" xlink:href="#b"/><y:use id="b" xlink:href="#a"/>)~" + plainSquare); },
     Outcome::drawsPlainSquare},
    {"a prefixed use of itself inside a clipping path",
     []
     {
         return wrapDrawing(R"~(<clipPath id="c"><rect width="40" height="40"/><svg:use id="u" xlink:href="#u"/>)~"
                            R"~(</clipPath><rect width="50" height="50" fill="blue" clip-path="url(#c)"/>)~"
                            + plainSquare);
     },
     Outcome::drawsPlainSquare},
    {"a chain of 1,900 prefixed uses",
     []
     {
         return wrapDrawing(repeatText(1'900,
                                       [](int i) {
                                           return "<svg:use id=\"u" + std::to_string(i) + "\" xlink:href=\"#u"
                                                  + std::to_string(i + 1) + "\"/>";
                                       })
                            + R"~(<path id="u1900" d="M0 0 L10 10"/>)~");
     },
     Outcome::either},
    {"a long path drawn by 1,990 prefixed uses",
     []
     {
         return wrapDrawing(R"~(<defs><path id="p" stroke="black" d="M0 0)~"
                            + repeatText(2'000, [](int i) { return " L" + std::to_string(i % 97) + " 50"; })
                            + R"~("/></defs>)~"
                            + repeatText(1'990, [](int) { return R"~(<x:use xlink:href="#p"/>)~"; }));
     },
     Outcome::either},

    // An id held twice, where the first holder is not what the reference wants, so that the parser searches on.
    {"a use whose id a group in front holds too",
     [] { return wrapDrawing(R"~(<defs><g id="a"/></defs><g><use id="a" xlink:href="#a"/></g>)~" + plainSquare); },
     Outcome::drawsPlainSquare},
    {"a clipping path whose id a group in front holds too",
     []
     {
         return wrapDrawing(R"~(<defs><g id="c"/></defs><clipPath id="c"><g clip-path="url(#c)"><rect width="40")~"
                            R"~( height="40"/></g></clipPath><rect width="50" height="50" fill="blue")~"
                            R"~( clip-path="url(#c)"/>)~"
                            + plainSquare);
     },
     Outcome::drawsPlainSquare},
    {"a picture behind a group of the same id, used 990 times",
     []
     {
         return wrapDrawing(R"~(<defs><g id="p"/></defs><defs><image id="p" width="600" height="600" xlink:href=")~"
                            + makeDataLink("image/png", makePng(2, 2, 0xff0000ff)) + R"~("/></defs><g>)~"
                            + repeatText(990, [](int) { return R"~(<use xlink:href="#p"/>)~"; }) + "</g>"
                            + plainSquare);
     },
     Outcome::overTheBudget},

    // What a reader that looks only where the parser usually reads never sees.
    {"a gradient transform of 5,000 steps inside definitions, for 1,000 shapes",
     []
     {
         return wrapDrawing(
             R"~(<defs><linearGradient id="g" gradientTransform=")~"
             + repeatText(5'000, [](int) { return "scale(1) "; })
             + R"~("><stop offset="0" stop-color="#00f"/><stop offset="1" stop-color="#f00"/>)~"
               R"~(</linearGradient></defs>)~"
             + repeatText(1'000, [](int) { return R"~(<rect width="50" height="50" fill="url(#g)"/>)~"; })
             + plainSquare);
     },
     Outcome::overTheBudget},
    {"7,900 stops in a group that a gradient links to, behind an empty one of the same id, for 500 shapes",
     []
     {
         return wrapDrawing(
             R"~(<defs><linearGradient id="g" xlink:href="#s"/><g id="s"/></defs><defs><g id="s">)~"
             + repeatText(7'900, [](int i)
                          { return "<stop offset=\"" + std::to_string(i / 7900.0) + "\" stop-color=\"#00f\"/>"; })
             + "</g></defs>" + repeatText(500, [](int) { return R"~(<rect width="50" height="50" fill="url(#g)"/>)~"; })
             + plainSquare);
     },
     Outcome::overTheBudget},
    {"a text whose 800 runs each inherit its 30,000 positions",
     []
     {
         return wrapDrawing(R"~(<text y="30" x=")~" + numberList(30'000) + R"~(" dx=")~" + numberList(30'000) + "\">"
                            + repeatText(800, [](int) { return "<tspan>a</tspan>"; }) + "</text>" + plainSquare);
     },
     Outcome::either},
    {"a colour name of two million characters that 1,990 shapes inherit",
     []
     {
         return wrapDrawing(R"~(<g fill=")~" + std::string(2'000'000, 'q') + "\">"
                            + repeatText(1'990, [](int) { return R"~(<rect width="5" height="5"/>)~"; }) + "</g>"
                            + plainSquare);
     },
     Outcome::either},
    {"a font style of three million characters that 950 texts inherit",
     []
     {
         return wrapDrawing(R"~(<g font-style=")~" + std::string(3'000'000, 'i') + "\">"
                            + repeatText(950, [](int) { return R"~(<text y="9">a</text>)~"; }) + "</g>" + plainSquare);
     },
     Outcome::either},
    {"a stop colour of two million characters that 1,990 stops of five shapes inherit",
     []
     {
         return wrapDrawing(R"~(<linearGradient id="g" stop-color=")~" + std::string(2'000'000, 's') + "\">"
                            + repeatText(1'990, [](int) { return R"~(<stop offset="0.5"/>)~"; }) + "</linearGradient>"
                            + repeatText(5, [](int) { return R"~(<rect width="50" height="50" fill="url(#g)"/>)~"; })
                            + plainSquare);
     },
     Outcome::either},
    {"ids of 3,700 characters searched by 990 references",
     []
     {
         const auto longId = [](int i) { return std::string(3'700, 'i') + std::to_string(i); };
         return wrapDrawing(
             "<defs>" + repeatText(990, [&](int i) { return "<g id=\"" + longId(i) + "\"/>"; })
             + R"~(<linearGradient id=")~" + longId(990) + R"~("><stop stop-color="#00f"/></linearGradient></defs>)~"
             + repeatText(990,
                          [&](int) { return R"~(<rect width="5" height="5" fill="url(#)~" + longId(990) + ")\"/>"; })
             + plainSquare);
     },
     Outcome::either},

    // Sizes, scales and lists that reach far.
    {"a transform list of 330,000 empty steps",
     []
     {
         return wrapDrawing(R"~(<g transform=")~" + repeatText(330'000, [](int) { return "()"; }) + R"~(">)~"
                            + R"~(<rect width="5" height="5"/></g>)~" + plainSquare);
     },
     Outcome::either},
    {"twelve nested drawings without a size inside one of a million units",
     []
     {
         return wrapDrawing(
             repeatText(12, [](int) { return R"~(<svg viewBox="0 0 512 512" preserveAspectRatio="none">)~"; })
                 + R"~(<line x2="512" y2="512" stroke="black" stroke-dasharray="5 5"/>)~"
                 + repeatText(12, [](int) { return "</svg>"; }),
             R"~(width="1000000" height="1000000")~");
     },
     Outcome::either},
    {"a letter squashed a millionfold",
     [] { return wrapDrawing(R"~(<text x="10" y="30" font-size="40" transform="scale(1 1e-6)">W</text>)~"); },
     Outcome::either},
    {"a letter flipped and squashed a millionfold",
     [] { return wrapDrawing(R"~(<text x="10" y="30" font-size="40" transform="scale(1 -1e-6)">W</text>)~"); },
     Outcome::either},
    {"a letter sheared flat",
     []
     { return wrapDrawing(R"~(<text x="10" y="30" font-size="40" transform="matrix(1 1 1 1.000001 0 0)">W</text>)~"); },
     Outcome::either},
    {"a group around a letter squashed to 3e-5",
     [] { return wrapDrawing(R"~(<g transform="scale(3e-5 1)"><text x="10" y="30" font-size="40">W</text></g>)~"); },
     Outcome::either},
    {"a line of letters ten thousand units high squashed a millionfold beside a square of one unit",
     []
     {
         return wrapDrawing(R"~(<text y="1" font-size="10000" transform="scale(1 1e-6)">Near field Near field</text>)~"
                            R"~(<rect width="1" height="1"/>)~");
     },
     Outcome::overTheBudget},
    {"a dash list of 100,000 entries that 1,990 lines inherit",
     []
     {
         return wrapDrawing(R"~(<g stroke="black" stroke-dasharray=")~" + numberList(100'000) + "\">"
                            + repeatText(1'990, [](int) { return R"~(<line x2="1" y2="1"/>)~"; }) + "</g>"
                            + plainSquare);
     },
     Outcome::either},
    // Outlines that crowd thousands of lines into a few rows of pixels at the scale that fills the view: the
    // renderer's edge table makes every row as wide as the most crowded one.
    {"dots of a thousandth along a short line",
     [] {
         return wrapDrawing(R"~(<line y1="10" x2="40" y2="10" stroke="blue" stroke-dasharray="0.001"/>)~"
                            + plainSquare);
     },
     Outcome::overTheBudget},
    {"dots round a small circle, with a stroke twenty times its radius",
     []
     {
         return wrapDrawing(R"~(<circle cx="20" cy="30" r="2" fill="none" stroke="blue" stroke-width="40")~"
                            R"~( stroke-dasharray="0 0"/>)~"
                            + plainSquare);
     },
     Outcome::overTheBudget},
    {"a path that runs flat through the same row 400 times",
     []
     {
         return wrapDrawing(R"~(<path fill="blue" d="M0 12)~" + repeatText(200, [](int) { return " L50 12.1 L0 12"; })
                            + R"~("/>)~" + plainSquare);
     },
     Outcome::overTheBudget},
    {"a path that runs flat through the same row 400 times, filled with none, which is filled all the same",
     []
     {
         return wrapDrawing(R"~(<path fill="none" d="M0 12)~" + repeatText(200, [](int) { return " L50 12.1 L0 12"; })
                            + R"~("/>)~" + plainSquare);
     },
     Outcome::overTheBudget},
    {"1,700 strokes of a circle that a transform makes 600,000 units wide",
     []
     {
         return wrapDrawing(R"~(<g transform="matrix(103 129.74 429.13 489.79 101.93 153)">)~"
                            + repeatText(1'700,
                                         [](int)
                                         {
                                             return R"~(<path fill="none" stroke="black" d="M105 -198 C213.9 -198)~"
                                                    R"~( 303 -108.9 303 0 C303 108.9 213.9 198 105 198 C-3.9 198)~"
                                                    R"~( -93 108.9 -93 0 C-93 -108.9 -3.9 -198 105 -198 Z"/>)~";
                                         })
                            + "</g>");
     },
     Outcome::overTheBudget},
    // What the parser and the renderer build of a drawing that reads small: copies made through uses, links and
    // clipping paths, arcs made into lines, and letters made into outlines.
    {"a path of 13,300 arcs in definitions, used 9,990 times",
     []
     {
         return wrapDrawing("<defs>" + arcPath("p", 13'300) + "</defs>"
                            + repeatText(9'990, [](int) { return R"~(<use xlink:href="#p"/>)~"; }));
     },
     Outcome::overTheBudget},
    {"40 different paths of 13,300 arcs",
     [] { return wrapDrawing(repeatText(40, [](int i) { return arcPath("p" + std::to_string(i), 13'300); })); },
     Outcome::either},
    {"500 uses of a path of 13,300 arcs",
     []
     {
         return wrapDrawing("<defs>" + arcPath("p", 13'300) + "</defs>"
                            + repeatText(500, [](int) { return R"~(<use xlink:href="#p"/>)~"; }));
     },
     Outcome::overTheBudget},
    {"a text whose transform is one step of 1.3 million numbers, used 1,990 times",
     []
     {
         return wrapDrawing(R"~(<defs><text id="t" y="20" transform="matrix()~" + numberList(1'300'000)
                            + R"~()">a</text></defs>)~"
                            + repeatText(1'990, [](int) { return R"~(<use xlink:href="#t"/>)~"; }));
     },
     Outcome::either},
    {"a text whose transform of 1.3 million numbers comes from a DOCTYPE's entity, used 1,990 times",
     []
     {
         return R"~(<!DOCTYPE svg [<!ENTITY a ")~" + repeatText(100, [](int) { return "0 "; }) + R"~("><!ENTITY b ")~"
                + repeatText(100, [](int) { return "&a;"; }) + R"~("><!ENTITY c ")~"
                + repeatText(65, [](int) { return "&b;"; }) + R"~(">]>)~"
                + wrapDrawing(R"~(<defs><text id="t" y="20" transform="matrix(&c;)">a</text></defs>)~"
                              + repeatText(1'990, [](int) { return R"~(<use xlink:href="#t"/>)~"; }));
     },
     Outcome::either},
    {"4,000 gradients that link a holder of 256 stops 62 groups deep", [] { return wrapDrawing(linkedGradients(62)); },
     Outcome::either},
    {"4,000 gradients that link a shallow holder of 256 stops", [] { return wrapDrawing(linkedGradients(0)); },
     Outcome::either},
    {"990 look-ups of a gradient of no stops behind 2,000 others of its id",
     []
     {
         return wrapDrawing("<defs>" + repeatText(2'000, [](int) { return R"~(<g id="g"/>)~"; })
                            + R"~(<linearGradient id="g"/></defs>)~"
                            + repeatText(990, [](int) { return R"~(<rect width="5" height="5" fill="url(#g)"/>)~"; })
                            + plainSquare);
     },
     Outcome::either},
    {"a square whose x and width are each followed by 3.5 MB of spaces, used 1,990 times",
     []
     {
         return wrapDrawing(R"~(<defs><rect id="r" x="1)~" + std::string(3'500'000, ' ') + R"~(" width="5)~"
                            + std::string(3'500'000, ' ') + R"~(" height="5"/></defs>)~"
                            + repeatText(1'990, [](int) { return R"~(<use xlink:href="#r"/>)~"; }));
     },
     Outcome::either},
    {"16 values of 520 KB of 16,400 references each",
     []
     {
         return wrapDrawing(repeatText(16,
                                       [](int)
                                       {
                                           return R"~(<path fill="blue" d="M0 0)~"
                                                  + repeatText(16'400, [](int) { return " &#x4c;&#32;1&#x20;2"; })
                                                  + R"~("/>)~";
                                       }));
     },
     Outcome::either},
    {"16 values of 16,400 references each from a DOCTYPE's entity",
     []
     {
         return R"~(<!DOCTYPE svg [<!ENTITY a " L&#49; 2"><!ENTITY b ")~" + repeatText(128, [](int) { return "&a;"; })
                + R"~("><!ENTITY c ")~" + repeatText(128, [](int) { return "&b;"; }) + R"~(">]>)~"
                + wrapDrawing(repeatText(16, [](int) { return R"~(<path fill="blue" d="M0 0&c;"/>)~"; }));
     },
     Outcome::either},
    {"a clipping path of a text of 10,000 letters, used by 660 squares",
     []
     {
         return wrapDrawing(
             R"~(<clipPath id="c"><text y="20" font-size="4">)~" + std::string(10'000, 'W') + "</text></clipPath>"
             + repeatText(660, [](int) { return R"~(<rect width="100" height="60" clip-path="url(#c)"/>)~"; }));
     },
     Outcome::overTheBudget},
    {"a clipping path used first at its size, then 920 times under a scale of a million",
     []
     {
         return wrapDrawing(
             R"~(<clipPath id="c"><path d="M0 0)~"
             + repeatText(2'000, [](int i) { return " L" + std::to_string(i % 50) + " " + std::to_string(i % 7); })
             + R"~("/></clipPath><rect width="50" height="50" clip-path="url(#c)"/>)~"
             + repeatText(
                 920,
                 [](int) {
                     return R"~(<g transform="scale(1000000)"><rect width="1e-6" height="1e-6" clip-path="url(#c)"/></g>)~";
                 }));
     },
     Outcome::withinTheBudget},
    {"a clipping path of a circle used first at its size, then 920 times under a scale of a million",
     []
     {
         return wrapDrawing(R"~(<clipPath id="c"><circle cx="25" cy="25" r="25"/></clipPath>)~"
                            R"~(<rect width="50" height="50" clip-path="url(#c)"/>)~"
                            + repeatText(920,
                                         [](int)
                                         {
                                             return R"~(<g transform="scale(1000000)"><rect width="1e-4")~"
                                                    R"~( height="1e-4" clip-path="url(#c)"/></g>)~";
                                         }));
     },
     Outcome::overTheBudget},
    {"a stroked clipping path used 900 times",
     []
     {
         return wrapDrawing(
             R"~(<clipPath id="c"><path fill="none" stroke="black" stroke-width="3" d="M0 0)~"
             + repeatText(1'000, [](int i) { return " L" + std::to_string(i % 97) + " " + std::to_string(i % 53); })
             + R"~("/></clipPath>)~"
             + repeatText(900, [](int) { return R"~(<rect width="100" height="60" clip-path="url(#c)"/>)~"; }));
     },
     Outcome::overTheBudget},
    {"8,000 empty clipping paths of one id, used 1,990 times",
     []
     {
         return wrapDrawing(
             repeatText(8'000, [](int) { return R"~(<clipPath id="c"/>)~"; })
             + repeatText(1'990, [](int) { return R"~(<rect width="5" height="5" clip-path="url(#c)"/>)~"; })
             + plainSquare);
     },
     Outcome::either},
    {"texts over the whole view",
     [] { return wrapDrawing(repeatText(1'000, [](int) { return R"~(<text y="60" font-size="80">WWW</text>)~"; })); },
     Outcome::either},
    {"200,000 attribute names on one element",
     []
     {
         return wrapDrawing("<g " + repeatText(200'000, [](int i) { return "a" + std::to_string(i) + "=\"1\" "; })
                            + "/>" + plainSquare);
     },
     Outcome::either},
};

class HostileDrawings : public testing::TestWithParam<HostileRow>
{};

TEST_P(HostileDrawings, AreReadAndDrawnWithinTheirTimeAndMemory)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto& row = GetParam();

    const auto file = getSandboxFolder().getChildFile("hostile.svg");
    const auto text = row.makeDrawing();
    ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));

    // In the worker, as the product reads every drawing from outside, whose budget bounds its time and memory.
    const auto trial = tryDrawingInWorker(file, row.name, true);

    // The sanitized builds scale the budget by a guess at how much slower they run, so a row near it may go either way.
    if (row.expected == Outcome::refused || (row.expected == Outcome::overTheBudget && !isSanitizedBuild))
    {
        EXPECT_FALSE(trial.isRead);
    }

    if (row.expected == Outcome::withinTheBudget && !isSanitizedBuild)
    {
        EXPECT_TRUE(trial.isRead);
    }

    if (row.expected == Outcome::drawsPlainSquare)
    {
        ASSERT_TRUE(trial.isRead);
        EXPECT_GT(countPixelsOf(trial.libraryTile, plainColour), 1000);
        EXPECT_GT(countPixelsOf(trial.editorTile, plainColour), 4000);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileDrawings, testing::ValuesIn(hostileRows), describe);
} // namespace
} // namespace ostrel::test
