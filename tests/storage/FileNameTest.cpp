#include "storage/FileName.h"

#include <gtest/gtest.h>

namespace ostrel
{
TEST(FileName, PlainNamesPassUnchanged)
{
    for (const auto* text : {"Description.json", "Mr. Smith's Room 2", "a..b", "音楽室"})
    {
        const auto name = juce::String::fromUTF8(text);
        EXPECT_TRUE(isPlainFileName(name)) << text;
        EXPECT_EQ(makeSafeFileName(name), name);
    }
}

TEST(FileName, NamesThatLeadElsewhereAreRefusedAndCanBeMadeSafe)
{
    const juce::File folder("/content");
    const juce::StringArray names{"",
                                  ".",
                                  "..",
                                  ".. ",
                                  "../x",
                                  "/etc/passwd",
                                  "a\\b",
                                  "C:x",
                                  "~root",
                                  "a\nb",
                                  juce::String::repeatedString("x", 256)};

    for (const auto& name : names)
    {
        EXPECT_FALSE(isPlainFileName(name)) << name;

        const auto safe = makeSafeFileName(name);
        EXPECT_TRUE(isPlainFileName(safe)) << name;
        EXPECT_EQ(folder.getChildFile(safe).getParentDirectory(), folder) << name;
    }
}
} // namespace ostrel
