#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>

namespace ostrel
{
/** The failure of every load of a file that is not there. */
inline constexpr auto fileNotFoundMessage = "File not found";

/** The failure of a load whose file is there but holds something else. */
inline constexpr auto notParsedMessage = "Couldn't parse the file.";

/** The most bytes that a file of the product's may have: the largest that a description, a state or the like needs. */
inline constexpr juce::int64 largestFileBytes = 32 << 20;

/** Reads a regular file of at most `mostBytes`; a larger one fails as one that does not parse. */
juce::Result readSmallFile(const juce::File& file, juce::MemoryBlock& bytes, juce::int64 mostBytes = largestFileBytes);

/** Decodes UTF-8, or UTF-16 after its byte-order mark. Gives nothing for bytes that are neither, or hold a zero. */
std::optional<juce::String> decodeText(std::string_view bytes);

/** Both of the above. */
juce::Result readTextFile(const juce::File& file, juce::String& text, juce::int64 mostBytes = largestFileBytes);
} // namespace ostrel
