#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** The small rules by which the framework's SVG parser reads values, so that what we check is what it will read. */
namespace ostrel::svg
{
/** The properties that the parser looks up through styles and inherits from parents. */
const juce::StringArray& getStyleProperties();

/** What the parser takes when a style rule lacks the property, or empty when it looks further. */
juce::String getStyleDefault(const juce::String& property);

/** The attributes that the parser reads from the element itself. */
const juce::StringArray& getOwnAttributes();

/** Text as code points, which can be indexed in constant time as the framework's strings cannot. */
using Text = std::u32string;

Text toText(const juce::String& string);
juce::String toString(const Text& text, size_t start, size_t end);

/** The value of `name` in a list such as "fill: red; stroke: none", found as the parser finds it; else `fallback`. */
juce::String findInStyleList(const Text& list, const Text& name, const juce::String& fallback);

/** The target of "url(#id)", or empty. */
juce::String getUrlTarget(const juce::String& value);

/** The target of an "xlink:href" of "#id", or empty. */
juce::String getLinkTarget(const juce::String& link);

/** The numbers of a list as the parser splits them (signs, fractions, exponents, units), each as its text, stepping
    over whatever else lies between them. */
std::vector<juce::String> splitNumbers(const juce::String& list);

/** The numbers that the parser reads from the start of a list, up to the first thing that is no number. */
std::vector<juce::String> readLeadingNumbers(const juce::String& list);

/** A number as the parser reads it: infinities and NaN are zero. */
double readNumber(const juce::String& text);

/** A length with its unit, as the parser scales it: "in", "mm", "cm", "pc", and "%" of `hundredPercent`. */
double readLength(const juce::String& text, double hundredPercent);

/** How far a transform list may move a point: the largest factor of its 2x2 part, at least one, and its shift. */
struct TransformBound
{
    double scale = 1.0;
    double shift = 0.0;
};

/** The bound of a transform attribute, read as the parser reads one; infinite for a transform that is not finite. */
TransformBound boundTransform(const juce::String& transform);
} // namespace ostrel::svg
