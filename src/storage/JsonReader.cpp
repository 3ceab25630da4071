#include "storage/Json.h"

#include "storage/MarkupLimits.h"

#include <charconv>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace ostrel
{
namespace
{
/** Counts the text against MarkupLimits, following quotes and escapes exactly as the parser does, so that a bracket
    counts here where it counts there, and a key is a string that stands first in an object or after a comma in one. */
class JsonBounds
{
public:
    /** Empty when the text is within the bounds; otherwise which one it passes. */
    static juce::String check(std::string_view text)
    {
        JsonBounds bounds;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            const char character = text[i];
            if (character == '"' || character == '\'')
            {
                const auto end = findEndOfString(text, i);
                if (end - i - 1 > MarkupLimits::stringBytes)
                    return "A string too long";
                if (!bounds.countKey(text.substr(i + 1, end - i - 1)))
                    return "Too many keys";
                i = end;
            }
            else if (character == '[' || character == '{')
            {
                bounds.levels.push_back({character == '{'});
                if (std::ssize(bounds.levels) > MarkupLimits::depth)
                    return "Nested too deeply";
            }
            else if ((character == ']' || character == '}') && !bounds.levels.empty())
            {
                bounds.levels.pop_back();
            }
            else if (character == ',' && !bounds.levels.empty())
            {
                bounds.levels.back().expectsKey = bounds.levels.back().isObject;
            }
        }
        return {};
    }

private:
    struct Level
    {
        bool isObject = false;
        bool expectsKey = isObject;
        int keys = 0;
    };

    /** Where the string that starts at the quote ends: at its closing quote, or at the end of the text. */
    static std::size_t findEndOfString(std::string_view text, std::size_t quote)
    {
        for (auto i = quote + 1; i < text.size(); ++i)
        {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == text[quote])
                return i;
        }
        return text.size();
    }

    /** The framework's parser pools each different key, and sets each one by searching those before it. */
    bool countKey(std::string_view string)
    {
        if (levels.empty() || !levels.back().expectsKey)
            return true;

        auto& level = levels.back();
        level.expectsKey = false;
        names.insert(string);
        return ++level.keys <= MarkupLimits::keysPerObject && std::ssize(names) <= MarkupLimits::names;
    }

    std::vector<Level> levels;
    std::unordered_set<std::string_view> names;
};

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
    if (const auto passed = JsonBounds::check(bytes); passed.isNotEmpty())
        return juce::Result::fail(passed);

    juce::var parsed;
    auto result = juce::JSON::parse(juce::String(bytes), parsed);
    if (result.wasOk())
        value = std::move(parsed);
    return result;
}
} // namespace ostrel
