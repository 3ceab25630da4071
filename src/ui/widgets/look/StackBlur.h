#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{

/** Blurs an ARGB, RGB or single-channel image in place with a triangular kernel, across and then down, at a cost that
    does not depend on the radius. The radius is in pixels and limited to 2..254; the edges repeat. */
void stackBlur(juce::Image& image, int radius);

} // namespace ostrel
