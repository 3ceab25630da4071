/*
 * Checks the text form of the seven EQ bands in both directions. Writing must give one exact
 * spelling, while reading forgives a bad group by falling back to a default band but refuses a
 * text whose outer structure is wrong.
 */
#include "constants/DefaultEQ.h"
#include "dsp/eq/EQBandParams.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
// Six equal groups follow the given one, so a single well-formed group makes the seven that the
// reader wants.
juce::String withFirstGroup(const juce::String& group)
{
    return "[" + group + juce::String::repeatedString(",[1,2,3,4,1]", 6) + "]";
}
} // namespace

TEST(EQText, IsWrittenWithTwoDecimalsAndReadsBack)
{
    EQBands bands;
    ASSERT_TRUE(bandsFromJSON(DefaultEQText, bands));
    EXPECT_EQ(bandsToJSON(bands), DefaultEQText);

    initDefaultEQBands(bands);
    // 30000.125 is exact in binary and lies halfway between two spellings; the expected one ends
    // in .12. The type is written as its number, here 12, and the switch as 0 or 1.
    bands[0] = {30000.125f, -3.456f, -1.0f, EQFilterType::reserved, false};
    EXPECT_EQ(bandsToJSON(bands),
              "[[30000.12,-3.46,-1.00,12,0]" + juce::String::repeatedString(",[1000.00,0.00,0.71,8,1]", 6) + "]");
}

TEST(EQText, AGroupIsReadLeniently)
{
    using enum EQFilterType;
    // Trailing letters are dropped and text without a number reads as 0. An unknown type becomes
    // peak, but a wrong count of values or a value that is not finite as a float resets the whole
    // group to the defaults.
    const std::pair<const char*, EQBandParams> cases[] = {
        {"[ 50.5 , -2e0,4x,3,7]", {50.5f, -2.0f, 4.0f, lowShelf, true}},
        {"[a,,b,c,d]", {0.0f, 0.0f, 0.0f, passThrough, false}},
        {"[1,2,3,12,1]", {1.0f, 2.0f, 3.0f, reserved, true}},
        {"[1,2,3,13,1]", {1.0f, 2.0f, 3.0f, peak, true}},
        {"[1,2,3,-1,0]", {1.0f, 2.0f, 3.0f, peak, false}},
        {"[1,2,3]", {}},
        {"[1,2,3,4,1,]", {}},
        {"[nan,2,3,4,1]", {}},
        {"[1,1e60,3,4,1]", {}}};

    for (const auto& [group, expected] : cases)
    {
        EQBands bands;
        ASSERT_TRUE(bandsFromJSON(" \n" + withFirstGroup(group) + "\t ", bands)) << group;
        EXPECT_EQ(bands.front(), expected) << group;
        // The last band shows that a bad first group neither shifts nor spoils the ones after it.
        EXPECT_EQ(bands.back(), (EQBandParams{1.0f, 2.0f, 3.0f, bandPass, true})) << group;
    }
}

TEST(EQText, AnythingButSevenGroupsChangesNothing)
{
    const auto seven = withFirstGroup("[1,2,3,4,1]");

    // In order: empty, unclosed, a space between groups, eight groups, and six groups, the first
    // having been cut off.
    for (const auto& text :
         {juce::String(), juce::String("["), seven.replace("],[", "], ["), withFirstGroup("[1,2,3,4,1],[1,2,3,4,1]"),
          "[" + seven.fromFirstOccurrenceOf("],", false, false)})
    {
        EQBands bands;
        EXPECT_FALSE(bandsFromJSON(text, bands)) << text;
        EXPECT_EQ(bands, EQBands{}) << text;
    }
}
} // namespace ostrel::test
