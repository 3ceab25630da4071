/*
 * Writes, replaces and reads small files in a temporary folder of each test's own. The number of
 * items removed at the end also shows that nothing else was left in it.
 */
#include "platform/Files.h"

#include "platform/Folders.h"
#include "tests/platform/System.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ostrel::platform
{
TEST(Files, ANewFileReplacesAnOldOneButIsNeverWrittenOverIt)
{
    const auto folder = getTemporaryFolder() / test::makeUniqueName();
    std::filesystem::create_directory(folder);

    EXPECT_EQ(writeNewFile(folder / "old", "old", FileAccess::Default), WriteOutcome::Written);
    // The name is taken, so the call reports that and must leave the first content alone.
    EXPECT_EQ(writeNewFile(folder / "old", "over", FileAccess::Default), WriteOutcome::NotCreated);
    EXPECT_EQ(writeNewFile(folder / "new", "new", FileAccess::OwnerOnly), WriteOutcome::Written);
    // Moves the new file onto the old name, so one file remains afterwards.
    EXPECT_TRUE(replaceFile(folder / "new", folder / "old"));

    std::string content;
    std::ifstream(folder / "old") >> content;
    EXPECT_EQ(content, "new");
    // The folder and one file make two; a leftover under the new name would make three.
    EXPECT_EQ(std::filesystem::remove_all(folder), 2U);
}

TEST(Files, OnlyARegularFileWithinItsBoundIsReadWhole)
{
    const auto folder = getTemporaryFolder() / test::makeUniqueName();
    std::filesystem::create_directory(folder);
    const std::string text(1000, 'x');
    ASSERT_EQ(writeNewFile(folder / "file", text, FileAccess::Default), WriteOutcome::Written);
    ASSERT_EQ(writeNewFile(folder / "empty", "", FileAccess::Default), WriteOutcome::Written);

    struct Case
    {
        const char* name;
        std::int64_t maxBytes;
        ReadOutcome outcome;
        std::string bytes;
    };
    // The bound is inclusive: 1000 bytes pass a bound of 1000 but not one of 999, and an empty
    // file passes a bound of zero. A missing file and a folder get the same outcome.
    for (const auto& [name, maxBytes, outcome, bytes] : {Case{"file", 1000, ReadOutcome::Read, text},
                                                         {"file", 999, ReadOutcome::TooLarge, ""},
                                                         {"empty", 0, ReadOutcome::Read, ""},
                                                         {"missing", 1000, ReadOutcome::NotRegular, ""},
                                                         {".", 1000, ReadOutcome::NotRegular, ""}})
    {
        // Filled beforehand, so that a refused read must be seen to empty it.
        std::string read = "old";
        EXPECT_EQ(readRegularFile(folder / name, maxBytes, read), outcome) << name << " " << maxBytes;
        EXPECT_EQ(read, bytes) << name << " " << maxBytes;
    }
    EXPECT_EQ(std::filesystem::remove_all(folder), 3U);
}
} // namespace ostrel::platform
