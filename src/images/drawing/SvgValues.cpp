/*
 * Converts between the text of attributes and numbers, lengths, transforms, colours and
 * placements. Reading goes through a few small steps: a list is split into tokens, a token's unit
 * gives a scale, and readFloat turns the digits into a finite number. Readers with a limit let the
 * caller see that it was passed, either by one entry too many or by no result. The writers produce
 * forms that the readers here take back, so the two sides must change together.
 */
#include "images/drawing/SvgValues.h"

#include "images/drawing/DrawingLimits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ostrel::svg
{
namespace
{
bool startsNumber(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isDigit(character) || character == '-' || character == '+';
}

/** The next number of a list, with its units when `withUnits`, as the parser splits a list. */
bool readNextNumber(juce::String::CharPointerType& text, juce::String& number, bool withUnits)
{
    // Works on a copy, and moves the caller's pointer only on the way out.
    auto s = text;

    while (s.isWhitespace() || *s == ',')
        ++s;

    const auto start = s;

    // A sign is taken only at the start or after an exponent, so "10-5" splits into "10" and "-5".
    if (startsNumber(*s))
        ++s;

    while (s.isDigit())
        ++s;

    if (*s == '.')
        for (++s; s.isDigit(); ++s)
        {}

    // The look-ahead tells an exponent from a unit: "1e-3" is one number, while the "e" of "1em"
    // is left to the units.
    if ((*s == 'e' || *s == 'E') && startsNumber(s[1]))
        for (s += 2; s.isDigit(); ++s)
        {}

    if (withUnits)
        while (s.isLetter())
            ++s;

    // No progress means the end of the list or a character that starts no number; false ends the
    // callers' loops.
    if (s == start)
    {
        text = s;
        return false;
    }

    number = juce::String(start, s);

    while (s.isWhitespace() || *s == ',')
        ++s;

    text = s;
    return true;
}

/** The scale of a unit at the end of a length, as the parser applies it; zero for a share. */
float getUnitScale(const juce::String& text)
{
    const auto length = text.length();

    // A text this short has no unit, not even "5%", which therefore reads as 5; writeLength pads
    // its shares for this reason.
    if (length <= 2)
        return 1.0f;

    constexpr float dotsPerInch = 96.0f;
    const auto a = text[length - 2], b = text[length - 1];

    if (a == 'i' && b == 'n')
        return dotsPerInch;
    if (a == 'm' && b == 'm')
        return dotsPerInch / 25.4f;
    if (a == 'c' && b == 'm')
        return dotsPerInch / 2.54f;
    if (a == 'p' && b == 'c')
        return 15.0f;

    // No real unit has a scale of zero, so zero can stand for a share. Other endings, such as
    // "px", leave the number as it is.
    return b == '%' ? 0.0f : 1.0f;
}

juce::AffineTransform readOneTransform(const juce::String& item)
{
    // The parser splits the whole list at spaces and commas, but reads no more than six numbers of it, so the rest is
    // only skipped: a list of a million numbers costs no more than its characters.
    std::array<float, 6> n{};
    size_t tokens = 0;
    const auto inside = item.fromFirstOccurrenceOf("(", false, false).upToFirstOccurrenceOf(")", false, false);

    for (auto at = inside.getCharPointer(); !at.isEmpty() && tokens < n.size();)
    {
        if (*at == ' ' || *at == ',')
        {
            ++at;
            continue;
        }

        auto end = at;

        while (!end.isEmpty() && *end != ' ' && *end != ',')
            ++end;

        // Only spaces and commas split tokens, so one may consist of a line break alone; it is
        // skipped and does not use up a number.
        if (const juce::String token(at, end); token.containsNonWhitespaceChars())
            n[tokens++] = readFloat(token);

        at = end;
    }

    // The source lists the matrix by columns while the constructor takes rows, hence the changed
    // order; writeTransform does the reverse.
    if (item.startsWithIgnoreCase("matrix"))
        return {n[0], n[2], n[4], n[1], n[3], n[5]};
    if (item.startsWithIgnoreCase("translate"))
        return juce::AffineTransform::translation(n[0], n[1]);
    // A single factor serves both axes: "scale(2)" leaves n[1] at zero, which would flatten the
    // drawing.
    if (item.startsWithIgnoreCase("scale"))
        return juce::AffineTransform::scale(n[0], n[tokens > 1 ? 1 : 0]);
    if (item.startsWithIgnoreCase("rotate"))
        return juce::AffineTransform::rotation(juce::degreesToRadians(n[0]), n[1], n[2]);
    if (item.startsWithIgnoreCase("skewX"))
        return juce::AffineTransform::shear(std::tan(juce::degreesToRadians(n[0])), 0.0f);
    if (item.startsWithIgnoreCase("skewY"))
        return juce::AffineTransform::shear(0.0f, std::tan(juce::degreesToRadians(n[0])));

    // An unknown name gives the identity and so changes nothing in the chain.
    return {};
}
} // namespace

float readFloat(const juce::String& text)
{
    // Reads the number at the start and ignores a unit after it; infinity and NaN become zero, so
    // they do not spread into later sums.
    const auto value = text.getFloatValue();
    return std::isfinite(value) ? value : 0.0f;
}

bool isInRange(float value)
{
    // The limit itself is in range, on both sides of zero.
    return std::isfinite(value) && std::abs(value) <= float(DrawingLimits::coordinate);
}

bool isInRange(const juce::AffineTransform& t)
{
    return isInRange(t.mat00) && isInRange(t.mat01) && isInRange(t.mat02) && isInRange(t.mat10) && isInRange(t.mat11)
           && isInRange(t.mat12);
}

bool isInRange(const juce::Rectangle<float>& area)
{
    // The far edges are tested rather than the size, since a position and a size that each fit can
    // add up to more than the limit.
    return isInRange(area.getX()) && isInRange(area.getY()) && isInRange(area.getRight())
           && isInRange(area.getBottom());
}

float readShare(const juce::String& text, float fallback)
{
    // Empty text gives the fallback unclamped; "1.5" becomes 1, and text without a number becomes
    // 0.
    return text.isEmpty() ? fallback : juce::jlimit(0.0f, 1.0f, readFloat(text));
}

float readLength(const juce::String& text, float hundredPercent)
{
    const auto scale = getUnitScale(text);
    const auto number = readFloat(text);
    // For "50%" of 200 the number 50 is multiplied by 2, giving 100; "1in" gives 96 whatever the
    // whole is.
    return scale == 0.0f ? number * (0.01f * hundredPercent) : number * scale;
}

// Leaves a share unresolved for when the whole is known later: "50%" becomes 50 marked as a share,
// "1in" becomes 96 not marked.
Length readDeferredLength(const juce::String& text)
{
    const auto scale = getUnitScale(text);
    const auto number = readFloat(text);
    return scale == 0.0f ? Length{number, true} : Length{number * scale, false};
}

juce::String writeNumber(float value)
{
    // Negative zero compares equal to zero too, so it is written without its sign.
    if (value == 0.0f)
        return "0";

    std::array<char, 64> text{};
    // Without a precision, this writes the shortest digits that read back as the same float. The
    // fixed format avoids exponents, and the locale has no influence on the decimal point.
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return error == std::errc() ? juce::String(text.data(), size_t(end - text.data())) : juce::String("0");
}

juce::String writeLength(Length length)
{
    if (!length.isShare)
        return writeNumber(length.number);

    // The parser reads a share only from a text of more than two characters, and a leading zero changes no number.
    const auto text = writeNumber(length.number) + "%";
    // "5%" becomes "05%", long enough for getUnitScale to see the sign.
    return text.length() > 2 ? text : "0" + text;
}

std::vector<float> readLengthList(const juce::String& text, float hundredPercent, int limit)
{
    std::vector<float> values;
    auto s = text.getCharPointer();

    // Reads up to one value more than the limit, so that the caller can tell a list that is too
    // long from one that just fits, without reading all of it.
    for (juce::String number; static_cast<int>(values.size()) <= limit && readNextNumber(s, number, true);)
        values.push_back(readLength(number, hundredPercent));

    return values;
}

std::vector<juce::Point<float>> readPoints(const juce::String& text, float width, float height, int limit)
{
    std::vector<juce::Point<float>> points;
    auto s = text.getCharPointer();

    // A point needs both numbers, so "1,2 3" gives one point and the odd 3 is dropped.
    for (juce::String x, y;
         static_cast<int>(points.size()) <= limit && readNextNumber(s, x, true) && readNextNumber(s, y, true);)
        points.emplace_back(readLength(x, width), readLength(y, height));

    return points;
}

std::optional<juce::AffineTransform> readTransform(const juce::String& text, int limit)
{
    juce::AffineTransform result;
    auto rest = text.getCharPointer();

    for (int steps = 0; !rest.isEmpty(); ++steps)
    {
        // Reached only while text remains, so exactly `limit` transforms are accepted and one more
        // gives no result.
        if (steps == limit)
            return std::nullopt;

        const auto close = juce::CharacterFunctions::find(rest, juce::juce_wchar(')'));
        const auto item = juce::String(rest, close.isEmpty() ? close : close + 1);
        // The later item acts first: with "translate(10,0) scale(2)", x = 1 is scaled to 2 and
        // then moved to 12.
        result = readOneTransform(item).followedBy(result);

        // An item without its closing bracket is still read, as the last one. Stopping here keeps
        // the step below from passing the end of the text.
        if (close.isEmpty())
            break;

        rest = (close + 1).findEndOfWhitespace();
    }

    return result;
}

juce::String writeTransform(const juce::AffineTransform& t)
{
    return "matrix(" + writeNumber(t.mat00) + " " + writeNumber(t.mat10) + " " + writeNumber(t.mat01) + " "
           + writeNumber(t.mat11) + " " + writeNumber(t.mat02) + " " + writeNumber(t.mat12) + ")";
}

juce::Colour readColour(const juce::String& text, juce::Colour fallback)
{
    if (text.startsWithChar('#'))
    {
        std::array<juce::uint32, 8> hex{};
        // Alpha starts as ff, so six digits give an opaque colour and only the seventh and eighth
        // change it.
        hex[6] = hex[7] = 15;
        int count = 0;

        for (auto s = text.getCharPointer(); count < 8;)
        {
            // The increment comes first to skip the "#". The terminating null is no hex digit, so
            // the loop does not run past the end.
            const auto value = juce::CharacterFunctions::getHexDigitValue(*++s);

            if (value < 0)
                break;

            hex[static_cast<size_t>(count++)] = static_cast<juce::uint32>(value);
        }

        const auto byte = [&hex](size_t i) { return static_cast<juce::uint8>((hex[i] << 4) + hex[i + 1]); };

        // Short forms double each digit: "#f80" gives ff, 88 and 00.
        if (count <= 3)
            return juce::Colour(static_cast<juce::uint8>(hex[0] * 0x11), static_cast<juce::uint8>(hex[1] * 0x11),
                                static_cast<juce::uint8>(hex[2] * 0x11));

        return juce::Colour(byte(0), byte(2), byte(4), byte(6));
    }

    if (text.startsWith("rgb") || text.startsWith("hsl"))
    {
        juce::StringArray tokens;
        const auto open = text.indexOfChar('('), close = text.indexOfChar(open, ')');

        // Without a proper pair of brackets the token list stays empty, and the look-ups below
        // then yield empty strings that read as zero.
        if (open >= 3 && close > open)
        {
            tokens.addTokens(text.substring(open + 1, close), ",", "");
            tokens.trim();
            tokens.removeEmptyStrings();
        }

        // A fourth value counts only under "rgba" or "hsla" with exactly four tokens; otherwise
        // the colour is opaque.
        const auto alpha =
            (text.startsWith("rgba") || text.startsWith("hsla")) && tokens.size() == 4 ? readFloat(tokens[3]) : 1.0f;

        if (text.startsWith("hsl"))
            return juce::Colour::fromHSL(readFloat(tokens[0]) / 360.0f, readFloat(tokens[1]) / 100.0f,
                                         readFloat(tokens[2]) / 100.0f, alpha);

        // The first token decides for all three: with a "%" there, each is scaled so that 100
        // becomes 255.
        if (tokens[0].containsChar('%'))
            return juce::Colour(static_cast<juce::uint8>(juce::roundToInt(2.55f * readFloat(tokens[0]))),
                                static_cast<juce::uint8>(juce::roundToInt(2.55f * readFloat(tokens[1]))),
                                static_cast<juce::uint8>(juce::roundToInt(2.55f * readFloat(tokens[2]))), alpha);

        return juce::Colour(static_cast<juce::uint8>(tokens[0].getIntValue()),
                            static_cast<juce::uint8>(tokens[1].getIntValue()),
                            static_cast<juce::uint8>(tokens[2].getIntValue()), alpha);
    }

    // The fallback is used only here, for text that is neither hex nor a colour function nor a
    // known name.
    return juce::Colours::findColourForName(text, fallback);
}

juce::String writeColour(juce::Colour colour)
{
    // Each part is padded to two digits, since readColour goes by position: a red of 5 written as
    // "5" would shift all that follows.
    return "#" + juce::String::toHexString(colour.getRed()).paddedLeft('0', 2)
           + juce::String::toHexString(colour.getGreen()).paddedLeft('0', 2)
           + juce::String::toHexString(colour.getBlue()).paddedLeft('0', 2)
           + juce::String::toHexString(colour.getAlpha()).paddedLeft('0', 2);
}

int readPlacement(const juce::String& align)
{
    using Placement = juce::RectanglePlacement;

    if (align.isEmpty())
        return 0;

    if (isNone(align))
        return Placement::stretchToFit;

    // An axis that names neither end is centred, so "xMaxYMin slice" gives right, top and fill,
    // and "slice" alone gives the centre on both axes.
    const auto x = align.containsIgnoreCase("xMin")   ? Placement::xLeft
                   : align.containsIgnoreCase("xMax") ? Placement::xRight
                                                      : Placement::xMid;
    const auto y = align.containsIgnoreCase("yMin")   ? Placement::yTop
                   : align.containsIgnoreCase("yMax") ? Placement::yBottom
                                                      : Placement::yMid;
    return (align.containsIgnoreCase("slice") ? Placement::fillDestination : 0) | x | y;
}

bool isNone(const juce::String& text)
{
    // The whole text must match; surrounding blanks are not trimmed.
    return text.equalsIgnoreCase("none");
}
} // namespace ostrel::svg
