/*
 * Checks isPlainFileName and makeSafeFileName against each other: a plain name passes through
 * unchanged, and whatever is refused becomes plain once made safe.
 */
#include "storage/FileName.h"

#include <gtest/gtest.h>

namespace ostrel
{
TEST(FileName, PlainNamesPassUnchanged)
{
    // Inner dots, spaces, an apostrophe and non-ASCII letters are all plain; "a..b" shows that two
    // dots matter only where they lead elsewhere.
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
    const juce::StringArray names{"", ".", "..", ".. ", "../x", "/etc/passwd", "a\\b", "C:x", "~root", "a\nb",
                                  juce::String::repeatedString("x", 256),
                                  // Text that is not UTF-8, with its last character cut short.
                                  juce::String::fromUTF8("Caf\xc3", 4), juce::String::fromUTF8("\xe9t\xe9", 3),
                                  juce::String::fromUTF8("Room \xf0\x9f", 7)};

    for (const auto& name : names)
    {
        EXPECT_FALSE(isPlainFileName(name)) << name;

        const auto safe = makeSafeFileName(name);
        EXPECT_TRUE(isPlainFileName(safe)) << name;
        // The result must name a direct child of the folder. An unchanged ".." would resolve to
        // "/", whose parent is not "/content".
        EXPECT_EQ(folder.getChildFile(safe).getParentDirectory(), folder) << name;
    }
}
} // namespace ostrel
