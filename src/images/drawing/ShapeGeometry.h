#pragma once

#include "images/drawing/DrawingIndex.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
/** The outline of a path, rectangle, circle, ellipse, line, polyline or polygon, built as the framework's SVG parser
    builds it, its lengths shares of the view box; false if a value is out of range. `sourceCharacters` becomes what
    its path data or points count in the source's own characters, four to a point; beyond `charactersAllowed` they
    are counted no further and not read, and the outline stays empty. Any thread. */
bool buildShapePath(const juce::XmlElement& geometry, const DrawingIndex& index, float viewBoxW, float viewBoxH,
                    double charactersAllowed, double& sourceCharacters, juce::Path& path);
} // namespace ostrel
