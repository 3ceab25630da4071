/*
 * Reads JSON in three passes over the text: escaped surrogate pairs are joined into characters, a
 * scan checks sizes and counts without building anything, and only then does JUCE's parser run.
 * The scan comes first so that a text over a bound costs no parsing. It tracks just strings,
 * brackets and commas, and leaves the grammar to the parser.
 */
#include "bench/content/LegacyJsonReader.h"

#include <charconv>
#include <unordered_set>
#include <vector>

namespace ostrel::test
{
namespace
{
// The bounds that stood in front of the framework's parser.
constexpr int legacyDepth = 128, legacyKeysPerObject = 1'000, legacyNames = 2'000;
constexpr std::size_t legacyStringBytes = std::size_t{1} << 20;

// An array or object that the scan is inside. Built from isObject alone, it takes expectsKey from
// it, so the first string in an object counts as a key and one in an array does not.
struct LegacyLevel
{
    bool isObject = false;
    bool expectsKey = isObject;
    int keys = 0;
};

// Gives the index of the closing quote, of the same kind as the opening one, or the size of the
// text if there is none. In "a\"b", with the opening quote at 0, the escaped quote at 3 is stepped
// over and the result is 5.
std::size_t findLegacyEndOfString(std::string_view text, std::size_t quote)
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

// Returns the reason for a refusal, or an empty string if the text passed.
juce::String checkLegacyBounds(std::string_view text)
{
    std::vector<LegacyLevel> levels;
    std::unordered_set<std::string_view> names;

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char character = text[i];
        if (character == '"' || character == '\'')
        {
            const auto end = findLegacyEndOfString(text, i);
            if (end - i - 1 > legacyStringBytes)
                return "A string too long";
            if (!levels.empty() && levels.back().expectsKey)
            {
                levels.back().expectsKey = false;
                // Names are views into the text, compared as written and gathered over the whole
                // document. A key repeated in one object adds to its keys each time, but to the
                // names once.
                names.insert(text.substr(i + 1, end - i - 1));
                if (++levels.back().keys > legacyKeysPerObject || std::ssize(names) > legacyNames)
                    return "Too many keys";
            }
            i = end;
        }
        else if (character == '[' || character == '{')
        {
            levels.push_back({character == '{'});
            if (std::ssize(levels) > legacyDepth)
                return "Nested too deeply";
        }
        else if ((character == ']' || character == '}') && !levels.empty())
        {
            levels.pop_back();
        }
        else if (character == ',' && !levels.empty())
        {
            levels.back().expectsKey = levels.back().isObject;
        }
    }
    return {};
}

unsigned readLegacyEscape(std::string_view text)
{
    unsigned unit = 0;
    const bool isWhole = text.size() >= 6 && text.starts_with("\\u")
                         && std::from_chars(text.data() + 2, text.data() + 6, unit, 16).ptr == text.data() + 6;
    return isWhole ? unit : 0;
}

std::string joinLegacySurrogatePairs(std::string_view text)
{
    std::string joined;
    for (auto escape = text.find('\\'); escape != std::string_view::npos; escape = text.find('\\'))
    {
        joined += text.substr(0, escape);
        text.remove_prefix(escape);

        const auto high = readLegacyEscape(text);
        // A high surrogate was read from six characters, so substr(6) stays within the text.
        const auto low = (high & 0xfc00) == 0xd800 ? readLegacyEscape(text.substr(6)) : 0;
        if ((low & 0xfc00) == 0xdc00)
        {
            const auto character = static_cast<juce::juce_wchar>(0x10000 + ((high & 0x3ff) << 10 | (low & 0x3ff)));
            joined += juce::String::charToString(character).toStdString();
            text.remove_prefix(12);
        }
        else
        {
            // The backslash goes over together with the character after it, so the second of two
            // backslashes is not taken for the start of an escape. The minimum covers a backslash
            // that ends the text.
            joined += text.substr(0, 2);
            text.remove_prefix(std::min<std::size_t>(2, text.size()));
        }
    }
    return joined += text;
}
} // namespace

juce::Result parseJsonAsBefore(const juce::String& text, juce::var& value)
{
    const auto bytes = joinLegacySurrogatePairs(text.toRawUTF8());
    if (const auto passed = checkLegacyBounds(bytes); passed.isNotEmpty())
        return juce::Result::fail(passed);

    // Parsed into a local, so that the caller's value is left as it was if the parser fails.
    juce::var parsed;
    auto result = juce::JSON::parse(juce::String(bytes), parsed);
    if (result.wasOk())
        value = std::move(parsed);
    return result;
}
} // namespace ostrel::test
