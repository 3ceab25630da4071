#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** Message thread, also from within `paint`. A blurred, opaque picture at scale 1 of what lies behind a component:
    its parent and the siblings below it. Null for a component without a parent or an area. */
juce::Image createBlurredBackdrop(const juce::Component& component, int blurRadius);

} // namespace ostrel
