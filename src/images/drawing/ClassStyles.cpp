/*
 * Splits each style sheet into rules once and answers class lookups from them. addSheet indexes
 * the selectors by name, findBodies gathers the bodies that match a class, newest sheet first, and
 * getProperties takes each property from the first body that yields a value and caches the result.
 */
#include "images/drawing/ClassStyles.h"

namespace ostrel
{
namespace
{
size_t countTrailingSpaces(const juce::String& text)
{
    size_t count = 0;

    for (auto i = text.length(); i > 0 && juce::CharacterFunctions::isWhitespace(text[i - 1]); --i)
        ++count;

    return count;
}

/** For each position, the nearest one at or after it that holds one of `wanted`; npos where none does. */
std::vector<size_t> findNext(const svg::Text& text, std::u32string_view wanted)
{
    // One entry more than the text, so that a dot in the last place can still look up the position
    // after it.
    std::vector<size_t> next(text.size() + 1, svg::Text::npos);

    for (auto i = text.size(); i-- > 0;)
        next[i] = wanted.find(text[i]) != std::u32string_view::npos ? i : next[i + 1];

    return next;
}
} // namespace

void ClassStyles::addSheet(const juce::String& sheetText)
{
    Sheet sheet{svg::toText(sheetText), {}};
    const auto& text = sheet.text;
    const auto nextEnd = findNext(text, U"{,"), nextOpen = findNext(text, U"{"), nextClose = findNext(text, U"}");

    for (size_t dot = 0; dot < text.size(); ++dot)
    {
        // A selector ends at the first brace or comma; the name before it may end in spaces.
        const auto end = text[dot] == U'.' ? nextEnd[dot + 1] : svg::Text::npos;

        // The length includes trailing spaces. Every dot gets this far, even one inside a value
        // such as 0.5.
        if (end == svg::Text::npos || end - dot - 1 > static_cast<size_t>(longestName))
            continue;

        const auto selector = svg::toString(text, dot + 1, end);
        const auto spaces = countTrailingSpaces(selector);
        // The body is sought from the end of the name, so in ".a, .b {x}" both names get the same
        // braces.
        Rule rule{dot, spaces, nextOpen[end], svg::Text::npos};

        if (rule.bodyStart != svg::Text::npos)
            rule.bodyEnd = nextClose[rule.bodyStart];

        sheet.rulesByName[selector.dropLastCharacters(static_cast<int>(spaces)).toLowerCase()].push_back(rule);
    }

    // Clearing the cache ends the life of every reference that getProperties has returned.
    sheets.insert(sheets.begin(), std::move(sheet));
    propertiesByClass.clear();
}

std::vector<svg::Text> ClassStyles::findBodies(const juce::String& className) const
{
    const auto spaces = countTrailingSpaces(className);
    const auto key = className.dropLastCharacters(static_cast<int>(spaces)).toLowerCase();
    std::vector<svg::Text> bodies;

    for (const auto& sheet : sheets)
    {
        const auto found = sheet.rulesByName.find(key);

        if (found == sheet.rulesByName.end())
            continue;

        // The parser goes on searching after the end of each rule that it has read, and stops at one without braces.
        size_t searchFrom = 0;

        for (const auto& rule : found->second)
        {
            // In ".a, .a {x}" the second name starts before the end of the body just taken, so the
            // body counts once. A class name ending in two spaces needs a selector with at least
            // two.
            if (rule.selectorStart < searchFrom || rule.trailingSpaces < spaces)
                continue;

            // Ends the search of this sheet only; older sheets are still searched.
            if (rule.bodyStart == svg::Text::npos || rule.bodyEnd == svg::Text::npos)
                break;

            bodies.push_back(sheet.text.substr(rule.bodyStart + 1, rule.bodyEnd - rule.bodyStart - 1));
            searchFrom = rule.bodyEnd + 1;
        }
    }

    return bodies;
}

const juce::StringPairArray& ClassStyles::getProperties(const juce::String& className)
{
    if (const auto known = propertiesByClass.find(className); known != propertiesByClass.end())
        return known->second;

    const auto bodies = findBodies(className);
    juce::StringPairArray properties;

    for (const auto& property : svg::getStyleProperties())
    {
        const auto name = svg::toText(property);
        const auto fallback = svg::getStyleDefault(property);

        for (const auto& body : bodies)
        {
            if (const auto value = svg::findInStyleList(body, name, fallback); value.isNotEmpty())
            {
                properties.set(property, value);
                break;
            }
        }
    }

    // Keyed by the name as given, so "A" and "a" are worked out separately. A class without rules
    // is kept too, with no properties.
    return propertiesByClass[className] = properties;
}
} // namespace ostrel
