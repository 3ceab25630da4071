#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{
/** Whether XML 1.0 can hold the character, as text or in a value, written or referred to: tab, line feed, carriage
    return, and all from U+0020 to U+10FFFF but the surrogates, U+FFFE and U+FFFF. */
constexpr bool isXmlCharacter(juce::juce_wchar character) noexcept
{
    return character == 0x09 || character == 0x0a || character == 0x0d || (character >= 0x20 && character < 0xd800)
           || (character >= 0xe000 && character < 0xfffe) || (character >= 0x10000 && character <= 0x10ffff);
}

/** What stands for a character that a file cannot hold. */
inline constexpr juce::juce_wchar replacementCharacter = 0xfffd;

/** Whether XML 1.0 can hold every character of the text. Any thread. */
bool holdsOnlyXmlCharacters(const juce::String& text);

/** The text with each character that XML 1.0 cannot hold as U+FFFD. Any thread. */
juce::String withXmlCharactersOnly(const juce::String& text);

/** Any thread, one pass. The document with each character reference to a character that XML 1.0 cannot hold, as the
    framework's writer wrote "&#1;" or "&#65535;" for one, replaced by U+FFFD in UTF-8, which takes fewer bytes than
    any reference; nothing when it holds none. Comments, CDATA sections and processing instructions, where "&#" is
    only text, are left as they are; a reference of another form, or cut short, is left for the reader to refuse. */
std::optional<std::string> withForbiddenReferencesReplaced(std::string_view document);
} // namespace ostrel
