/*
 * Checks how a version text turns into a packed number, how that prints, and that versions order
 * by number.
 */
#include "constants/VersionNumber.h"

#include <gtest/gtest.h>

namespace ostrel
{
TEST(VersionNumber, ReadsThreeOrFourPartsAndNothingElse)
{
    // Each part takes one byte and is clamped to 0..255, so 1.256.-1 packs as 0x0100ff00. The
    // fourth part fills the lowest byte and is not printed.
    const std::vector<std::tuple<const char*, std::uint32_t, const char*>> cases{
        {"2.0.2", 0x02000200, "2.0.2"},
        {"2.0.2.7", 0x02000207, "2.0.2"},
        {"2.0.2.", 0x02000200, "2.0.2"},
        {" +1.x.3beta", 0x01000300, "1.0.3"},
        {"1.256.-1", 0x0100ff00, "1.0.255"},
        {"1.\"2.3\".4", 0x01000400, "1.0.4"},
        {"2.0", 0, "0.0.0"},
        {"1.2.3.4.5", 0, "0.0.0"},
        {"", 0, "0.0.0"},
    };
    for (const auto& [text, packed, printed] : cases)
    {
        EXPECT_EQ(VersionNumber(text).packed, packed) << text;
        EXPECT_EQ(VersionNumber(text).toString(), printed) << text;
    }
}

TEST(VersionNumber, ComparesByNumberNotByText)
{
    EXPECT_GT(VersionNumber("2.10.0"), VersionNumber("2.9.9"));
    EXPECT_GT(VersionNumber("200.0.0"), VersionNumber("2.255.255"));
    EXPECT_GT(VersionNumber("2.0.2.1"), VersionNumber("2.0.2"));
}
} // namespace ostrel
