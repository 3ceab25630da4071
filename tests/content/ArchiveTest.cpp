/*
 * Damages entry names inside a valid package and expects unpackArchive to refuse it with nullopt.
 */
#include "content/download/Archive.h"
#include "tests/content/items/TinyItems.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ostrel::test
{
namespace
{
// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(Archive, AnEntryWhoseNameIsNotUTF8IsRefused)
{
    const auto archive = getSandboxFolder().getChildFile("package.zip");
    const auto folder = getSandboxFolder().getChildFile("unpacked");
    const auto zip = makeZip({{"Description.json", "{}"}, {"Tile 1.jpg", makeJpeg()}});

    // The last character of a name cut short, as a damaged download has it.
    for (const auto* cut : {"\xc3", "\xe2\x82", "\xf0\x9f\x8e"})
    {
        const std::string name = "Tile 1.jpg";
        // The cut bytes replace as many bytes at the end of the name, so its length and the
        // offsets in the zip stay right.
        const auto damaged = replaceAll(zip, name, name.substr(0, name.size() - std::strlen(cut)) + cut);
        ASSERT_TRUE(archive.replaceWithData(damaged.data(), damaged.size()));
        EXPECT_EQ(unpackArchive(archive, folder, [] { return false; }), std::nullopt);
    }
}
} // namespace
} // namespace ostrel::test
