#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
/** Whether a parsed drawing may be drawn to fill a view: its content has an extent in both directions, and every
    element lies within the limit on coordinates. Any thread. */
bool hasBoundedExtent(const juce::Drawable& drawing);
} // namespace ostrel
