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

/** Path data without what their end holds that draws nothing: white space, commas, and "H" or "V" with no value. The
    parser's path reader steps past the end of data that end in such a line. */
juce::String trimPathData(const juce::String& data);

} // namespace ostrel::svg
