#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{
/** The drawing of an SVG file from outside; null if the file is missing, holds no SVG, or is over the limits of what
    one drawing may cost (`DrawingLimits`). Any thread.

    The framework's parser trusts what it reads: it follows references without end, decodes pictures with readers
    that damaged data crash, reads files that links name, scales a picture to whatever size the drawing claims, dashes
    without bound, and searches the style sheets and the file again for every element. So the file is first rewritten
    into one that the parser reads the same way, where the drawing is sound, at a bounded cost.

    The parser also steps past the end of path data that end in a horizontal or vertical line without its value, so
    such endings, which draw nothing, are dropped first.
*/
std::unique_ptr<juce::Drawable> loadDrawingFile(const juce::File& file);

/** Path data without what their end holds that draws nothing: white space, commas, and "H" or "V" with no value. */
juce::String trimPathData(const juce::String& data);
} // namespace ostrel
