#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/** Values of a drawing read with the framework's SVG parser's own arithmetic, in float, and written back in one short
    form that the parser reads into the very same floats. What is read from outside and what is written for the parser
    so agree to the bit, and nothing that is written is longer than a few dozen characters. Any thread. */
namespace ostrel::svg
{
/** A number as the parser reads one: what it starts with, infinities and NaN as zero. */
float readFloat(const juce::String& text);

/** A number, each entry of a transform, or each side of an area, finite and within the limit on coordinates. */
bool isInRange(float value);
bool isInRange(const juce::AffineTransform& transform);
bool isInRange(const juce::Rectangle<float>& area);

/** A share from 0 to 1 as the parser reads an opacity; `fallback` for an empty text. */
float readShare(const juce::String& text, float fallback);

/** A length as the parser scales one: "in", "mm", "cm", "pc" and, of `hundredPercent`, "%", each only in a text of
    more than two characters. */
float readLength(const juce::String& text, float hundredPercent);

/** A length that the parser scales only where it is used: its number with the units applied, and whether it is a
    share of some size still to come. */
struct Length
{
    float number = 0;
    bool isShare = false;
};

Length readDeferredLength(const juce::String& text);

/** The shortest text that reads back as exactly `value`, with no exponent. */
juce::String writeNumber(float value);

/** A deferred length written so that the parser scales it as it would have scaled the original. */
juce::String writeLength(Length length);

/** The numbers with units at the start of `text`, as the parser reads a list, each a length of `hundredPercent`, at
    most `limit` of them: a list with more gives `limit` + 1. */
std::vector<float> readLengthList(const juce::String& text, float hundredPercent, int limit);

/** The points of a list, as the parser reads a polygon's, at most `limit` of them: a list with more gives `limit` +
    1. */
std::vector<juce::Point<float>> readPoints(const juce::String& text, float width, float height, int limit);

/** A transform list as the parser multiplies it, of at most `limit` steps; none if it has more. */
std::optional<juce::AffineTransform> readTransform(const juce::String& text, int limit);

/** One "matrix(...)" that reads back as exactly `transform`. */
juce::String writeTransform(const juce::AffineTransform& transform);

/** A colour as the parser reads a paint or stop colour that names no gradient; `fallback` where it names none. */
juce::Colour readColour(const juce::String& text, juce::Colour fallback);

/** A colour in the one form that the parser reads back into the same four bytes: "#rrggbbaa". */
juce::String writeColour(juce::Colour colour);

/** The flags of a "preserveAspectRatio", as the parser reads them. */
int readPlacement(const juce::String& text);

/** "none" in any case. */
bool isNone(const juce::String& text);
} // namespace ostrel::svg
