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
    EXPECT_EQ(writeNewFile(folder / "old", "over", FileAccess::Default), WriteOutcome::NotCreated);
    EXPECT_EQ(writeNewFile(folder / "new", "new", FileAccess::OwnerOnly), WriteOutcome::Written);
    EXPECT_TRUE(replaceFile(folder / "new", folder / "old"));

    std::string content;
    std::ifstream(folder / "old") >> content;
    EXPECT_EQ(content, "new");
    EXPECT_EQ(std::filesystem::remove_all(folder), 2U);
}
} // namespace ostrel::platform
