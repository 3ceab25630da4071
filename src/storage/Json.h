#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
/** Parses an object or an array; white space alone gives a void value. A failure leaves the value as it was.

    Unlike the framework's parser on its own, this refuses nesting that would exhaust the stack.
*/
juce::Result parseJson(const juce::String& text, juce::var& value);

enum class JsonLayout
{
    MultiLine, ///< One member to a line, indented, with CR LF.
    OneLine,   ///< A space after each comma and colon.
    Compact    ///< No white space.
};

/** Writes standard JSON: members in their order, text as it is with control characters escaped, NaN as null. */
juce::String toJsonText(const juce::var& value, JsonLayout layout = JsonLayout::MultiLine);
} // namespace ostrel
