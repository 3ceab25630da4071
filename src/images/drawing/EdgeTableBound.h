#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
/** Whether a parsed drawing stays within what the renderer may build in each of the views where the product draws it:
    edge tables of no more than `DrawingLimits::edgeTableBytes`, pixels filled no more than
   `DrawingLimits::paintedViews` times over, and no more than `DrawingLimits::flattenedLines` lines flattened. A drawing
   over any is refused whole.

    The renderer fills every outline and clipping path through an edge table as tall as the view, whose rows are all as
    wide as its most crowded row: the points of every flattened line that touch a row, up to 256 for a line that runs
    flat through it. Dashes far shorter than a pixel, or a stroke far wider than its dashes, crowd thousands of lines
    into a few rows at the scale that fills the view, and a path of many tiny steps does the same without dashes; each
    outline is so counted at each view's scale as the edge table counts it. A clipping path is counted as the edge table
   of its outline at each shape that it clips, under that shape's transform, since the renderer clips to it anew at each
    paint there, and at the drawing as a whole; the clip of a group inside, of a text or of a picture, which the
    renderer never applies, costs nothing. Pixels
    are counted in the bounds of each outline, picture and text, since the renderer fills each pixel that an outline
    covers, even in a transparent colour. Counting stops at the first allowance passed. Any thread, before the drawing
    is shown. */
bool fitsEdgeTables(const juce::Drawable& drawing);
} // namespace ostrel
