#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{
/** The drawing of an SVG file from outside; null if the file is missing or holds no SVG. Any thread.

    The framework's parser steps past the end of path data that end in a horizontal or vertical line without its value,
    so such endings, which draw nothing, are dropped first.
*/
std::unique_ptr<juce::Drawable> loadDrawingFile(const juce::File& file);

/** Path data without what their end holds that draws nothing: white space, commas, and "H" or "V" with no value. */
juce::String trimPathData(const juce::String& data);
} // namespace ostrel
