#include "images/drawing/ParserWork.h"

#include "tests/support/RepeatedText.h"

#include <gtest/gtest.h>

// What the framework's parser builds of a text that our writer wrote, counted by hand on literal texts.
namespace ostrel::test
{
namespace
{
ParserWork countWork(const std::string& body)
{
    const auto xml =
        juce::parseXML("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"60\">" + body + "</svg>");
    EXPECT_NE(xml, nullptr);
    return ParserWork(*xml);
}

TEST(ParserWork, CountsAClippingPathAgainAtEachElementThatItClips)
{
    const auto work = countWork(R"~(<defs><clipPath id="c1"><path d="M0 0 L1 1 L2 0 Z"/><path d="M5 5 L6 6"/>)~"
                                R"~(</clipPath></defs>)~"
                                + repeatText(3, [](int) { return R"~(<path d="M0 0 L9 9" clip-path="url(#c1)"/>)~"; }));

    // Three paths of two points, each with the clip's two paths of three and two points.
    EXPECT_EQ(work.elements, 3 + 3 * 2);
    EXPECT_EQ(work.pathPoints, 3 * 2 + 3 * (3 + 2));

    // The parser walks from the top to the clip, the second element, past "defs".
    EXPECT_EQ(work.lookUpSteps, 3 * 2);
    EXPECT_TRUE(work.isWithinBounds());
}

TEST(ParserWork, CountsTheStopsThatEachPaintCopiesAndTheLettersInClippingPathsAtEachUse)
{
    const auto work = countWork(
        R"~(<defs><linearGradient id="g1"><stop offset="0"/><stop offset="0.5"/><stop offset="1"/></linearGradient>)~"
        R"~(<clipPath id="c1"><text y="9">Near field</text></clipPath></defs>)~"
        + repeatText(5, [](int)
                     { return R"~(<path d="M0 0 L9 9" fill="url(#g1)" stroke="url(#g1)" clip-path="url(#c1)"/>)~"; }));

    EXPECT_EQ(work.stops, 3 + 5 * 2 * 3);
    EXPECT_EQ(work.lettersInClips, 5 * 10);
}

TEST(ParserWork, StrokesEachParseOfAStrokedPathInAClippingPath)
{
    const auto work = countWork(R"~(<defs><clipPath id="c1"><path stroke="#000" d="M0 0 L1 0 L1 1 L0 1"/></clipPath>)~"
                                R"~(</defs>)~"
                                + repeatText(4, [](int) { return R"~(<path d="M0 0" clip-path="url(#c1)"/>)~"; }));

    EXPECT_EQ(work.strokedLines, 4 * 3);
}

TEST(ParserWork, RefusesADrawingOverABound)
{
    const auto clips =
        countWork(R"~(<defs><clipPath id="c1"><text y="9">)~" + std::string(100, 'W')
                  + R"~(</text><path d="M0 0 L1 1" clip-path="url(#c1)"/></clipPath></defs>)~"
                  + repeatText(41, [](int) { return R"~(<path d="M0 0 L9 9" clip-path="url(#c1)"/>)~"; }));
    EXPECT_EQ(clips.lettersInClips, 4'100);
    EXPECT_FALSE(clips.isWithinBounds());

    // 3,200 look-ups of the 3,200th element walk past 10.24 million.
    const auto lookUps = countWork(repeatText(3'200, [](int i) { return "<path id=\"p" + std::to_string(i) + "\"/>"; })
                                   + repeatText(3'200, [](int) { return R"~(<path fill="url(#p3199)"/>)~"; }));
    EXPECT_FALSE(lookUps.isWithinBounds());
}
} // namespace
} // namespace ostrel::test
