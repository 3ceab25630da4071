#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
/** Whether the text is whole UTF-8. A string made from bytes takes them as they are, and stepping through one whose
    last character is cut short reads past its end. */
bool isValidUTF8(const juce::String& text);

/** Whether a name from outside names an entry of the folder that it is joined to, and nothing else, on every system.

    Refused are the empty name, "." and "..", separators, drive colons, control characters, a leading "~" (which
    juce::File takes for a home folder), more than 255 bytes and text that is not UTF-8.
*/
bool isPlainFileName(const juce::String& name);

/** A plain, visible file name that is as close to the text as can be, with room left for an ending. In text that is not
    UTF-8, every byte above 127 counts as forbidden. */
juce::String makeSafeFileName(const juce::String& text);
} // namespace ostrel
