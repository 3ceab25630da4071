#include "images/DrawingFile.h"
#include "images/drawing/DrawingLimits.h"
#include "tests/content/items/TinyItems.h"
#include "tests/images/DrawingTrial.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <optional>

namespace ostrel::test
{
namespace
{
std::string makeBoundDrawing(const std::string& body)
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="320")~"
           R"~( height="180">)~"
           + body + "</svg>";
}

juce::File writeBoundDrawing(const std::string& text)
{
    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    file.replaceWithData(text.data(), text.size());
    return file;
}

/** `count` copies of `element`, in groups of a hundred, so that no group alone is costly to fit. */
std::string repeatInBoundGroups(int count, const std::function<std::string(int)>& element)
{
    return repeatText((count + 99) / 100,
                      [&](int group)
                      {
                          return "<g>"
                                 + repeatText(std::min(100, count - group * 100),
                                              [&](int i) { return element(group * 100 + i); })
                                 + "</g>";
                      });
}

std::string makeBoundRect(int i)
{
    return R"~(<rect x=")~" + std::to_string(i % 300) + R"~(" y=")~" + std::to_string(i / 300 % 170)
           + R"~(" width="4" height="3" fill="#f80"/>)~";
}

/** Path data of short lines, `characters` long at least. */
std::string makeBoundPathData(int characters)
{
    return "M0 0" + repeatText(characters / 6 + 1, [](int i) { return " L" + std::to_string(i % 300) + " 9"; });
}

std::string makeBoundStops(int count)
{
    return repeatText(count,
                      [count](int i)
                      {
                          return R"~(<stop offset=")~" + std::to_string(double(i) / count) + R"~(" stop-color="#)~"
                                 + (i % 2 ? "f80" : "08f") + R"~("/>)~";
                      });
}

/** What one of the drawings just over a bound that the reader once set gives now. */
enum class Refusal
{
    /** Over a bound of our own reader, which stays. */
    refused,

    /** Over a guess at the framework's cost, which is gone: drawn, well within a drawing's budget. */
    drawn,

    /** Over the budget of time or memory that only the drawing worker enforces. */
    overTheBudget,

    /** Too costly to read here, where nothing bounds the framework's work, but drawn within the worker's budget. */
    withinTheBudget,
};

/** Small drawings, each just over one allowance that the reader once had. */
std::vector<std::tuple<std::string, std::string, Refusal>> makeDrawingsOverABound()
{
    const auto elements = DrawingLimits::elements;
    const auto lookUps = static_cast<int>(DrawingLimits::referenceLookUps);
    const auto pathCharacters = 1'000'000;

    return {
        {"more elements than a file may hold", makeBoundDrawing(repeatInBoundGroups(elements + 1, makeBoundRect)),
         Refusal::refused},
        {"more elements parsed than a drawing may have, through the copies of a clip",
         makeBoundDrawing(
             R"~(<clipPath id="c">)~" + repeatText(100, makeBoundRect) + "</clipPath>"
             + repeatInBoundGroups(50'000 / 100 + 1, [](int i)
                                   { return R"~(<rect clip-path="url(#c)")~" + makeBoundRect(i).substr(5); })),
         Refusal::withinTheBudget},
        {"path data longer than a drawing may have",
         makeBoundDrawing(R"~(<path fill="none" stroke="#000" d=")~" + makeBoundPathData(pathCharacters) + R"~("/>)~"),
         Refusal::drawn},
        {"path data used more often than a drawing may have",
         makeBoundDrawing(R"~(<defs><path id="p" d=")~" + makeBoundPathData(pathCharacters / 50) + R"~("/></defs>)~"
                          + repeatText(51, [](int) { return R"~(<use xlink:href="#p"/>)~"; })),
         Refusal::drawn},
        {"more letters than a drawing may have",
         makeBoundDrawing(R"~(<text y="20">)~" + std::string(size_t{10'001}, 'W') + "</text>"), Refusal::drawn},
        {"groups nested deeper than a drawing may be",
         makeBoundDrawing(repeatText(DrawingLimits::nesting + 1, [](int) { return std::string("<g>"); })
                          + makeBoundRect(0)
                          + repeatText(DrawingLimits::nesting + 1, [](int) { return std::string("</g>"); })),
         Refusal::refused},
        {"more look-ups of a clipping path's id than a drawing may have",
         makeBoundDrawing(repeatText(300, [](int) { return std::string(R"~(<clipPath id="c"/>)~"); })
                          + repeatText(lookUps / 300 + 1,
                                       [](int i)
                                       {
                                           return R"~(<svg viewBox="0 0 )~" + std::to_string(i + 1)
                                                  + R"~( 9"><rect width="4" height="3" clip-path="url(#c)"/></svg>)~";
                                       })),
         Refusal::refused},
        {"a gradient of more stops than one may have",
         makeBoundDrawing(R"~(<linearGradient id="g">)~" + makeBoundStops(257)
                          + R"~(</linearGradient><rect width="90" height="50" fill="url(#g)"/>)~"),
         Refusal::drawn},
        {"more stops read than a drawing may have",
         makeBoundDrawing(R"~(<linearGradient id="g">)~" + makeBoundStops(256) + "</linearGradient>"
                          + repeatText(50'000 / 256 + 1,
                                       [](int i)
                                       {
                                           // One fill, painted by the gradient: XML allows no attribute twice.
                                           auto rect = makeBoundRect(i);
                                           return rect.replace(rect.find("#f80"), 4, "url(#g)");
                                       })),
         Refusal::drawn},
        {"more dashes than a drawing may have",
         makeBoundDrawing(R"~(<line x2=")~" + std::to_string(100'000)
                          + R"~(" stroke="#000" stroke-dasharray="0.5 0.5"/>)~"),
         Refusal::overTheBudget},
        {"more stroked lines than a drawing may have",
         makeBoundDrawing(R"~(<polyline fill="none" stroke="#000" points=")~"
                          + repeatText(100'002, [](int i)
                                       { return std::to_string(i % 2 * 300) + "," + std::to_string(i % 170) + " "; })
                          + R"~("/>)~"),
         Refusal::overTheBudget},
        {"a group of more elements than the parser fits in time", makeBoundDrawing(repeatText(12'248, makeBoundRect)),
         Refusal::drawn},
        {"pictures of more pixels than a drawing may decode",
         makeBoundDrawing(repeatText(2,
                                     [](int i)
                                     {
                                         return R"~(<image width="100" height="60" xlink:href=")~"
                                                + makeDataLink("image/jpeg",
                                                               writeJpeg(2192 - i, 1292, JpegScript::baseline))
                                                + R"~("/>)~";
                                     })),
         Refusal::refused},
    };
}

TEST(DrawingRefusals, ADrawingOverAnyBoundOfTheReaderIsRefusedWholeAndOneOverAGuessIsDrawn)
{
    const juce::ScopedJuceInitialiser_GUI framework;

    for (const auto& [name, text, refusal] : makeDrawingsOverABound())
    {
        SCOPED_TRACE(name);

        // Read here, where nothing bounds the framework's work, it would take what it asks; the worker refuses it.
        // The sanitized builds scale the budget by a guess at how much slower they run: either way there.
        if (refusal == Refusal::overTheBudget || refusal == Refusal::withinTheBudget)
        {
            const auto trial = tryDrawingInWorker(writeBoundDrawing(text), name);

            if (!isSanitizedBuild)
            {
                EXPECT_EQ(trial.isRead, refusal == Refusal::withinTheBudget);
            }

            continue;
        }

        const auto trial = tryDrawing(writeBoundDrawing(text), name);
        EXPECT_EQ(trial.isRead, refusal == Refusal::drawn);

        if (refusal == Refusal::refused)
        {
            EXPECT_EQ(countDrawnPixels(trial.libraryTile), 0);
        }
        expectWithinMemory(trial);
    }
}

TEST(DrawingRefusals, WhatTheProductDoesNotDrawIsLeftOutWithoutARefusal)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto text = makeBoundDrawing(
        R"~(<defs><filter id="f"><feGaussianBlur stdDeviation="4"/></filter><mask id="m"><rect width="9")~"
        R"~( height="9" fill="#fff"/></mask></defs><script>document.title = "x";</script>)~"
        R"~(<rect width="320" height="180" fill="#f80" filter="url(#f)" mask="url(#m)"/><foreignObject)~"
        R"~( width="9" height="9"><p>text</p></foreignObject>)~");
    const auto trial = tryDrawing(writeBoundDrawing(text), "filters, masks and scripts");

    EXPECT_TRUE(trial.isRead);
    EXPECT_EQ(countPixelsOf(trial.libraryTile, juce::Colour(0xffff8800)), 320 * 180);
}

/** Drawings whose cost lay in reading values, paths and ids again for each use: each read in one pass. The uses lie
    side by side over the view, a use of a shape by its transform, which the parser reads for one: piled in one place or
   one strip, a drawing that fills the view magnifies each of them over all of it, and 1,990 squares so drawn take the
   renderer 2 s in the largest view, which the bound on painted views refuses; these rows are about reading. */
std::vector<std::tuple<std::string, std::string, std::optional<bool>>> makeDrawingsCostlyToRead()
{
    const std::string arcs = repeatText(13'300, [](int) { return std::string("a1 1 0 0 1 2 0 "); });

    return {
        {"a text whose transform is one step of 1.3 million numbers, used 1,990 times",
         makeBoundDrawing(R"~(<defs><text id="t" y="20" transform="matrix(1 0 0 1 0 0)~"
                          + repeatText(1'300'000, [](int) { return std::string(" 0"); }) + R"~()">Room</text></defs>)~"
                          + repeatInBoundGroups(1'990,
                                                [](int i)
                                                {
                                                    return R"~(<use xlink:href="#t" x=")~" + std::to_string(i % 6 * 50)
                                                           + R"~(" y=")~" + std::to_string(i / 6 % 170) + R"~("/>)~";
                                                })),
         true},
        {"a square whose x and width are each followed by 4 MB of spaces, used 1,990 times",
         makeBoundDrawing(R"~(<defs><rect id="r" height="9" fill="#f80" x="1)~" + std::string(4'000'000, ' ')
                          + R"~(" width="9)~" + std::string(4'000'000, ' ') + R"~("/></defs>)~"
                          + repeatInBoundGroups(1'990,
                                                [](int i)
                                                {
                                                    return R"~(<use xlink:href="#r" transform="translate()~"
                                                           + std::to_string(i % 30 * 10) + " "
                                                           + std::to_string(i / 30 * 2.5) + R"~()"/>)~";
                                                })),
         true},
        {"40 different paths of 13,300 arcs",
         makeBoundDrawing(
             repeatText(40, [&](int i) { return R"~(<path d="M)~" + std::to_string(i) + " 9 " + arcs + R"~("/>)~"; })),
         false},
        {"500 uses of one path of 13,300 arcs",
         makeBoundDrawing(R"~(<defs><path id="p" d="M0 9 )~" + arcs + R"~("/></defs>)~"
                          + repeatInBoundGroups(500, [](int) { return std::string(R"~(<use xlink:href="#p"/>)~"); })),
         std::nullopt},
        {"8,000 empty clipping paths of one id, used 1,990 times",
         makeBoundDrawing(
             repeatText(8'000, [](int) { return std::string(R"~(<clipPath id="c"/>)~"); })
             + repeatInBoundGroups(1'990, [](int i)
                                   { return R"~(<rect clip-path="url(#c)")~" + makeBoundRect(i).substr(5); })),
         true},
        {"990 look-ups of a gradient of no stops behind 2,000 elements of its id",
         makeBoundDrawing(repeatText(2'000, [](int) { return std::string(R"~(<g id="g"/>)~"); })
                          + R"~(<linearGradient id="g"/>)~"
                          + repeatInBoundGroups(990,
                                                [](int i)
                                                {
                                                    // One fill, painted by the gradient: XML allows no attribute twice.
                                                    auto rect = makeBoundRect(i);
                                                    return rect.replace(rect.find("#f80"), 4, "url(#g)");
                                                })),
         true},
    };
}

TEST(DrawingRefusals, DrawingsCostlyToReadAreReadWithinTheirTimeAndMemory)
{
    const juce::ScopedJuceInitialiser_GUI framework;

    for (const auto& [name, text, drawn] : makeDrawingsCostlyToRead())
    {
        SCOPED_TRACE(name);

        // None: over the budget of time or memory, which only the drawing worker enforces, and refuses.
        if (!drawn)
        {
            const auto trial = tryDrawingInWorker(writeBoundDrawing(text), name);
            EXPECT_TRUE(!trial.isRead || isSanitizedBuild);
            continue;
        }

        const auto trial = tryDrawing(writeBoundDrawing(text), name);
        EXPECT_EQ(trial.isRead, *drawn);
        expectWithinMemory(trial);
    }
}
} // namespace
} // namespace ostrel::test
