#pragma once

#include "storage/JsonKeys.h"

#include <juce_core/juce_core.h>

namespace ostrel
{
/** Any thread. Parses an object or an array in one pass, in time linear in its bytes; white space alone gives a void
    value, and what follows the outermost value is not read. A failure, an allocation's included, leaves the value as
    it was.

    Objects keep only the keys of the vocabulary; any other key is skipped with its value, unstored. Numbers are typed
    as the framework's parser types them, escaped surrogate pairs are joined, a lone surrogate reads as U+FFFD
    (JsonSurrogates), and a document beyond JsonLimits is refused, as is one of strict JSON's faults that the framework
    let pass: a string in single quotes, a number beyond a double's range.
*/
juce::Result parseJson(const juce::String& text, juce::var& value, const JsonKeys& keys);

/** The same with the product's vocabulary, JsonKeys::product(). */
juce::Result parseJson(const juce::String& text, juce::var& value);

enum class JsonLayout
{
    MultiLine, ///< One member to a line, indented, with CR LF.
    OneLine,   ///< A space after each comma and colon.
    Compact    ///< No white space.
};

/** Writes standard JSON: members in their order, text as it is with control characters escaped, NaN as null. A
    surrogate in a text, which can only be a lone one there, is written as U+FFFD, as is anything past U+10FFFF. */
juce::String toJsonText(const juce::var& value, JsonLayout layout = JsonLayout::MultiLine);
} // namespace ostrel
