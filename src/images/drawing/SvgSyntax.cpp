/*
 * Holds the text rules that the other readers share: which attribute names matter, how a value is
 * found in a style list, and how references and path data are cut to the part that counts. Style
 * lists are searched as code points, so toText comes first and toString turns the found range back
 * into a string. Nothing here changes its input, and what is missing or malformed gives an empty
 * string or the caller's fallback.
 */
#include "images/drawing/SvgSyntax.h"

#include <array>
#include <cmath>
#include <limits>

namespace ostrel::svg
{
namespace
{
// The hyphen counts as part of a name, which keeps "stroke" from matching the start of
// "stroke-width".
bool isIdentifierCharacter(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isLetter(character) || character == '-';
}

// Only H and V are listed among the commands; a closing "z" must stay, since it draws the last
// side.
bool drawsNothingAtTheEnd(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isWhitespace(character) || character == ','
           || juce::String("HhVv").containsChar(character);
}
} // namespace

// flattenStyles drops an attribute that is neither here nor in getOwnAttributes, so a property
// that later steps need must be in one of the two lists. The array is built once, at the first
// call.
const juce::StringArray& getStyleProperties()
{
    static const juce::StringArray properties{"clip-path",      "display",          "fill",           "fill-opacity",
                                              "fill-rule",      "font-family",      "font-size",      "font-style",
                                              "font-weight",    "opacity",          "stop-color",     "stop-opacity",
                                              "stroke",         "stroke-dasharray", "stroke-linecap", "stroke-linejoin",
                                              "stroke-opacity", "stroke-width",     "text-anchor"};
    return properties;
}

juce::String getStyleDefault(const juce::String& property)
{
    if (property == "stroke-width" || property == "stop-opacity")
        return "1";

    return property == "font-size" ? "15" : "";
}

const juce::StringArray& getOwnAttributes()
{
    static const juce::StringArray attributes{"cx",
                                              "cy",
                                              "d",
                                              "dx",
                                              "dy",
                                              "gradientTransform",
                                              "gradientUnits",
                                              "height",
                                              "id",
                                              "offset",
                                              "points",
                                              "preserveAspectRatio",
                                              "r",
                                              "rx",
                                              "ry",
                                              "transform",
                                              "viewBox",
                                              "width",
                                              "x",
                                              "x1",
                                              "x2",
                                              "xlink:href",
                                              "y",
                                              "y1",
                                              "y2"};
    return attributes;
}

Text toText(const juce::String& string)
{
    Text text;
    // The number of UTF-8 bytes is never less than the number of code points, so the text does not
    // have to grow.
    text.reserve(string.getNumBytesAsUTF8());

    for (auto c = string.getCharPointer(); !c.isEmpty();)
        text.push_back(static_cast<char32_t>(c.getAndAdvance()));

    return text;
}

juce::String toString(const Text& text, size_t start, size_t end)
{
    // `end` may lie far past the text, as findInStyleList passes it, and an empty or reversed
    // range gives an empty string. The cast holds because both character types are 32 bits wide.
    end = std::min(end, text.size());
    return start < end ? juce::String(
               juce::CharPointer_UTF32(reinterpret_cast<const juce::juce_wchar*>(text.data()) + start), end - start)
                       : juce::String();
}

juce::String findInStyleList(const Text& list, const Text& name, const juce::String& fallback)
{
    // Reading past the end gives zero, which is no identifier character, so a name at the very end
    // of the list still counts as a whole word.
    const auto at = [&list](size_t i) { return i < list.size() ? static_cast<juce::juce_wchar>(list[i]) : 0; };

    for (auto i = list.find(name); i != Text::npos; i = list.find(name, i + 1))
    {
        const bool startsAWord = i == 0 || !isIdentifierCharacter(at(i - 1));

        // In "fill-opacity:0.5; fill:red", the search for "fill" rejects the match at 0 because a
        // hyphen follows it, accepts the one at 18, and returns "red".
        if (!startsAWord || isIdentifierCharacter(at(i + name.size())))
            continue;

        const auto colon = list.find(U':', i);

        // Later matches would have no colon after them either, so the search can end here.
        if (colon == Text::npos)
            break;

        // Without a semicolon, the parser reads to the 524,287th character at most.
        constexpr size_t farthestEnd = 0x7ffff;
        const auto semicolon = list.find(U';', colon);
        return toString(list, colon + 1, semicolon == Text::npos ? farthestEnd : semicolon).trim();
    }

    return fallback;
}

juce::String getUrlTarget(const juce::String& value)
{
    if (!value.startsWithIgnoreCase("url"))
        return {};

    // "url(#a)" is cut to "a)" and then to "a". Without a "#" the result is empty; without a
    // closing bracket the rest of the text is taken.
    return value.fromFirstOccurrenceOf("#", false, false).upToLastOccurrenceOf(")", false, false).trim();
}

juce::String getLinkTarget(const juce::String& link)
{
    // A link that does not begin with "#" gives an empty target.
    return link.startsWithChar('#') ? link.substring(1) : juce::String();
}

juce::String trimPathData(const juce::String& data)
{
    auto end = data.getCharPointer().findTerminatingNull();
    const auto start = data.getCharPointer();

    // The pointer steps back by whole characters and stops at the start, so data of nothing but
    // blanks become empty. "M0 0H5V ," loses its comma, space and "V" and ends as "M0 0H5".
    while (end != start && drawsNothingAtTheEnd(*(end - 1)))
        --end;

    return {start, end};
}
} // namespace ostrel::svg
