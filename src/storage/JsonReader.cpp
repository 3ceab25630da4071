#include "storage/Json.h"

#include <charconv>

namespace ostrel
{
namespace
{
constexpr int maxDepth = 128;

/** Follows quotes and escapes exactly as the parser does, so that a bracket counts here where it counts there. */
bool isNestedTooDeeply(std::string_view text)
{
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < text.size() && depth <= maxDepth; ++i)
    {
        const char character = text[i];
        if (quote != 0)
        {
            if (character == '\\')
                ++i;
            else if (character == quote)
                quote = 0;
        }
        else if (character == '"' || character == '\'')
            quote = character;
        else if (character == '[' || character == '{')
            ++depth;
        else if (character == ']' || character == '}')
            --depth;
    }
    return depth > maxDepth;
}

/** The value of the "\uXXXX" that the text starts with, or 0. */
unsigned readUnicodeEscape(std::string_view text)
{
    unsigned unit = 0;
    const bool isWhole = text.size() >= 6 && text.starts_with("\\u")
                         && std::from_chars(text.data() + 2, text.data() + 6, unit, 16).ptr == text.data() + 6;
    return isWhole ? unit : 0;
}

/** Spells out the characters that were escaped as surrogate pairs, whose halves the parser would keep apart. */
std::string joinSurrogatePairs(std::string_view text)
{
    std::string joined;
    for (auto escape = text.find('\\'); escape != std::string_view::npos; escape = text.find('\\'))
    {
        joined += text.substr(0, escape);
        text.remove_prefix(escape);

        const auto high = readUnicodeEscape(text);
        const auto low = (high & 0xfc00) == 0xd800 ? readUnicodeEscape(text.substr(6)) : 0;
        if ((low & 0xfc00) == 0xdc00)
        {
            const auto character = static_cast<juce::juce_wchar>(0x10000 + ((high & 0x3ff) << 10 | (low & 0x3ff)));
            joined += juce::String::charToString(character).toStdString();
            text.remove_prefix(12);
        }
        else
        {
            const auto escaped = text.substr(0, 2);
            joined += escaped;
            text.remove_prefix(escaped.size());
        }
    }
    return joined += text;
}
} // namespace

juce::Result parseJson(const juce::String& text, juce::var& value)
{
    const auto bytes = joinSurrogatePairs(text.toRawUTF8());
    if (isNestedTooDeeply(bytes))
        return juce::Result::fail("Nested too deeply");

    juce::var parsed;
    auto result = juce::JSON::parse(juce::String(bytes), parsed);
    if (result.wasOk())
        value = std::move(parsed);
    return result;
}
} // namespace ostrel
