#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
/** Whether a parsed drawing may be drawn to fill `view`, in pixels: its content has an extent in both directions,
    every element lies within the limit on coordinates, and filling the view neither magnifies the drawing's units nor
    makes a letter taller than `DrawingLimits` allow. Any thread. */
bool hasBoundedExtent(const juce::Drawable& drawing, juce::Rectangle<float> view);
} // namespace ostrel
