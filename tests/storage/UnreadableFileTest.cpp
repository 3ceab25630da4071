/*
 * Checks that a damaged file is moved aside within its own folder with its bytes intact, that only
 * a set number of such copies is kept, and that a missing or replaced file is left alone. Each
 * test writes into the sandbox folder, builds an UnreadableFile on the path and then calls
 * keepAside. The object is tied to the file as it stood at construction, so a write between those
 * two steps counts as a change.
 */
#include "storage/UnreadableFile.h"
#include "storage/AtomicWrite.h"
#include "storage/MessageLog.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

using namespace std::string_view_literals;

// The sv suffix carries the length, so the zero byte and the text after it stay in the string; a
// plain literal would end at the zero.
const std::string damaged{"<Favourites><fav0 ID=\"1\"\xff\x00 cut"sv};

juce::File writeDamaged()
{
    const auto file = getSandboxFolder().getChildFile("Spaces.xml");
    EXPECT_TRUE(file.replaceWithData(damaged.data(), damaged.size()));
    return file;
}

std::string readKeptBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    EXPECT_TRUE(file.loadFileAsData(block));
    return std::string(asBytes(block));
}

TEST(UnreadableFile, IsMovedAsideWithAllItsBytesAndTheLogSaysWhere)
{
    const auto file = writeDamaged();
    clearLogMessages();

    const UnreadableFile found(file);
    ASSERT_TRUE(found.existed());
    const auto aside = found.keepAside();

    EXPECT_FALSE(file.exists());
    EXPECT_EQ(aside.getParentDirectory(), file.getParentDirectory());
    EXPECT_TRUE(aside.getFileName().startsWith("Spaces.xml.bad-"));
    EXPECT_EQ(readKeptBytes(aside), damaged);
    EXPECT_EQ(getLogMessages().size(), 1);
    EXPECT_TRUE(getLogMessages()[0].contains(aside.getFullPathName()));
}

TEST(UnreadableFile, KeepsOnlyTheNewestFew)
{
    std::vector<std::string> written;

    for (int i = 0; i < UnreadableFile::keptAside + 3; ++i)
    {
        const auto file = getSandboxFolder().getChildFile("Spaces.xml");
        written.push_back(damaged + std::to_string(i));
        ASSERT_TRUE(file.replaceWithData(written.back().data(), written.back().size()));
        ASSERT_NE(UnreadableFile(file).keepAside(), juce::File());
    }

    const auto kept = UnreadableFile(getSandboxFolder().getChildFile("Spaces.xml")).findKeptAside();
    std::vector<std::string> keptBytes;
    for (const auto& aside : kept)
        keptBytes.push_back(readKeptBytes(aside));

    // Each file ends in its own number, so the bytes tell the copies apart: those ending in 0, 1
    // and 2 must be gone, and the rest come oldest first.
    EXPECT_THAT(keptBytes, testing::ElementsAreArray(written.end() - UnreadableFile::keptAside, written.end()));
}

TEST(UnreadableFile, WhatIsMissingOrWasWrittenAnewSinceStaysAsItIs)
{
    const auto missing = getSandboxFolder().getChildFile("Missing.xml");
    EXPECT_FALSE(UnreadableFile(missing).existed());
    EXPECT_EQ(UnreadableFile(missing).keepAside(), juce::File());

    // Another instance writes a good file, of the same size, between this one's read and its move.
    const auto file = writeDamaged();
    const UnreadableFile found(file);
    // With equal sizes, a comparison of sizes alone would move the good file away.
    const std::string good(damaged.size(), 'g');
    ASSERT_TRUE(writeFileAtomically(file, good).wasOk());

    EXPECT_EQ(found.keepAside(), juce::File());
    EXPECT_EQ(readKeptBytes(file), good);
    EXPECT_TRUE(found.findKeptAside().isEmpty());
}

} // namespace
} // namespace ostrel::test
