#include "images/drawing/SvgSyntax.h"

#include <array>
#include <cmath>
#include <limits>

namespace ostrel::svg
{
namespace
{
bool isIdentifierCharacter(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isLetter(character) || character == '-';
}

bool startsNumber(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isDigit(character) || character == '-' || character == '+';
}

/** A 2x3 affine matrix, in double so that a hostile product overflows to infinity rather than wraps. */
struct Affine
{
    std::array<double, 6> m{1, 0, 0, 0, 1, 0};

    /** This after `first`: the transform that applies `first`, then this. */
    Affine after(const Affine& first) const
    {
        const auto& a = m;
        const auto& b = first.m;
        return {{a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
                 a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5]}};
    }
};

Affine readOneTransform(const juce::String& item)
{
    juce::StringArray tokens;
    tokens.addTokens(item.fromFirstOccurrenceOf("(", false, false).upToFirstOccurrenceOf(")", false, false), ", ", "");
    tokens.removeEmptyStrings(true);

    std::array<double, 6> n{};

    for (size_t i = 0; i < n.size(); ++i)
        n[i] = readNumber(tokens[static_cast<int>(i)]);

    const auto radians = [](double degrees) { return degrees * juce::MathConstants<double>::pi / 180.0; };

    if (item.startsWithIgnoreCase("matrix"))
        return {{n[0], n[2], n[4], n[1], n[3], n[5]}};

    if (item.startsWithIgnoreCase("translate"))
        return {{1, 0, n[0], 0, 1, n[1]}};

    if (item.startsWithIgnoreCase("scale"))
        return {{n[0], 0, 0, 0, tokens.size() > 1 ? n[1] : n[0], 0}};

    if (item.startsWithIgnoreCase("rotate"))
    {
        const auto c = std::cos(radians(n[0])), s = std::sin(radians(n[0]));
        const Affine around{{1, 0, n[1], 0, 1, n[2]}}, back{{1, 0, -n[1], 0, 1, -n[2]}};
        return around.after(Affine{{c, -s, 0, s, c, 0}}.after(back));
    }

    if (item.startsWithIgnoreCase("skewX"))
        return {{1, std::tan(radians(n[0])), 0, 0, 1, 0}};

    if (item.startsWithIgnoreCase("skewY"))
        return {{1, 0, 0, std::tan(radians(n[0])), 1, 0}};

    return {};
}
} // namespace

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
    text.reserve(string.getNumBytesAsUTF8());

    for (auto c = string.getCharPointer(); !c.isEmpty();)
        text.push_back(static_cast<char32_t>(c.getAndAdvance()));

    return text;
}

juce::String toString(const Text& text, size_t start, size_t end)
{
    end = std::min(end, text.size());
    return start < end ? juce::String(
               juce::CharPointer_UTF32(reinterpret_cast<const juce::juce_wchar*>(text.data()) + start), end - start)
                       : juce::String();
}

juce::String findInStyleList(const Text& list, const Text& name, const juce::String& fallback)
{
    const auto at = [&list](size_t i) { return i < list.size() ? static_cast<juce::juce_wchar>(list[i]) : 0; };

    for (auto i = list.find(name); i != Text::npos; i = list.find(name, i + 1))
    {
        const bool startsAWord = i == 0 || !isIdentifierCharacter(at(i - 1));

        if (!startsAWord || isIdentifierCharacter(at(i + name.size())))
            continue;

        const auto colon = list.find(U':', i);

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

    return value.fromFirstOccurrenceOf("#", false, false).upToLastOccurrenceOf(")", false, false).trim();
}

juce::String getLinkTarget(const juce::String& link)
{
    return link.startsWithChar('#') ? link.substring(1) : juce::String();
}

namespace
{
std::vector<juce::String> readNumbers(const juce::String& list, bool stepOverOthers)
{
    std::vector<juce::String> numbers;
    auto s = list.getCharPointer();

    const auto skipSeparators = [&s]
    {
        while (s.isWhitespace() || *s == ',')
            ++s;
    };

    for (;;)
    {
        skipSeparators();
        const auto start = s;

        if (startsNumber(*s))
            ++s;

        while (s.isDigit())
            ++s;

        if (*s == '.')
            for (++s; s.isDigit(); ++s)
            {}

        if ((*s == 'e' || *s == 'E') && startsNumber(s[1]))
            for (s += 2; s.isDigit(); ++s)
            {}

        while (s.isLetter() || (stepOverOthers && *s == '%'))
            ++s;

        if (s == start)
        {
            if (s.isEmpty() || !stepOverOthers)
                return numbers;

            ++s;
            continue;
        }

        numbers.emplace_back(start, s);
    }
}

} // namespace

std::vector<juce::String> splitNumbers(const juce::String& list)
{
    return readNumbers(list, true);
}

std::vector<juce::String> readLeadingNumbers(const juce::String& list)
{
    return readNumbers(list, false);
}

double readNumber(const juce::String& text)
{
    const auto value = text.getDoubleValue();
    return std::isfinite(value) ? value : 0.0;
}

double readLength(const juce::String& text, double hundredPercent)
{
    constexpr double dotsPerInch = 96.0;
    const auto value = readNumber(text);

    if (text.endsWith("in"))
        return value * dotsPerInch;
    if (text.endsWith("mm"))
        return value * dotsPerInch / 25.4;
    if (text.endsWith("cm"))
        return value * dotsPerInch / 2.54;
    if (text.endsWith("pc"))
        return value * 15.0;
    if (text.endsWith("%"))
        return value * 0.01 * hundredPercent;

    return value;
}

TransformBound boundTransform(const juce::String& transform)
{
    Affine result;

    for (auto rest = transform; rest.isNotEmpty(); rest = rest.fromFirstOccurrenceOf(")", false, false).trimStart())
        result = result.after(readOneTransform(rest));

    const auto& m = result.m;
    const auto scale = std::max({1.0, std::abs(m[0]) + std::abs(m[1]), std::abs(m[3]) + std::abs(m[4])});
    const auto shift = std::abs(m[2]) + std::abs(m[5]);

    if (!std::isfinite(scale) || !std::isfinite(shift))
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

    return {scale, shift};
}
} // namespace ostrel::svg
