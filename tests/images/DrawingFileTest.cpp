#include "images/DrawingFile.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
TEST(DrawingFile, PathDataLoseOnlyTheEndingsThatDrawNothing)
{
    EXPECT_EQ(trimPathData("M1 1 L5 5 Z"), "M1 1 L5 5 Z");
    EXPECT_EQ(trimPathData("M1 1 H5"), "M1 1 H5");
    EXPECT_EQ(trimPathData("M1 1 L5 5 Zv"), "M1 1 L5 5 Z");
    EXPECT_EQ(trimPathData("M1 1 H5, \n"), "M1 1 H5");
    EXPECT_EQ(trimPathData("M1 1 l2 2 h v ,H"), "M1 1 l2 2");
    EXPECT_EQ(trimPathData(" h"), "");
}

TEST(DrawingFile, PathsThatEndInALineWithoutItsValueAreDrawnAsWithout)
{
    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    const auto boundsOf = [&](const juce::String& pathData)
    {
        file.replaceWithText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><path d=")" + pathData
                             + R"("/></svg>)");
        const auto drawing = loadDrawingFile(file);
        return drawing != nullptr ? drawing->getDrawableBounds() : juce::Rectangle<float>();
    };

    const auto expected = boundsOf("M1 1 L20 10 L5 25 Z");
    ASSERT_FALSE(expected.isEmpty());

    for (const auto* ending : {"v", "V", "h ,", "H\t", "Zv"})
        EXPECT_EQ(boundsOf(juce::String("M1 1 L20 10 L5 25 Z") + ending), expected) << ending;
}
} // namespace
} // namespace ostrel::test
