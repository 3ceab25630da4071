#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
/** Leaves out of a parsed drawing what would make the framework's edge tables too large in any of the views where
    the product draws it (`DrawingLimits::edgeTableBytes`), or fill more of it than `DrawingLimits::paintedViews`
    allow, and gives a dashed stroke that would crowd its solid line first.

    The renderer fills every outline and clipping path through an edge table as tall as the view, whose rows are all as
    wide as its most crowded row: the points of every flattened line that touch a row, up to 256 for a line that runs
    flat through it. Dashes far shorter than a pixel, or a stroke far wider than its dashes, crowd thousands of lines
    into a few rows at the scale that fills the view, and a path of many tiny steps does the same without dashes; each
    outline is so counted at each view's scale as the edge table counts it. What is filled beyond the allowance of
    pixels is left out too, since the renderer fills each pixel that an outline covers, even in a transparent
    colour. What is left out still counts in the drawing's bounds, so that the rest is placed as before. Any thread,
    before the drawing is shown. */
void boundEdgeTables(juce::Drawable& drawing);
} // namespace ostrel
