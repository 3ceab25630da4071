#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
/** Whether a name from outside names an entry of the folder that it is joined to, and nothing else, on every system.

    Refused are the empty name, "." and "..", separators, drive colons, control characters, a leading "~" (which
    juce::File takes for a home folder) and more than 255 bytes.
*/
bool isPlainFileName(const juce::String& name);

/** A plain, visible file name that is as close to the text as can be, with room left for an ending. */
juce::String makeSafeFileName(const juce::String& text);
} // namespace ostrel
