#pragma once

#include "images/drawing/DrawingIndex.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace ostrel
{
/** The outline of a path, rectangle, circle, ellipse, line, polyline or polygon, built as the framework's SVG parser
    builds it, its lengths shares of the view box; false if a value is out of range, or its path data or points hold
    more than `charactersAllowed`. The data of a path are parsed once, into `parsedPaths`. Any thread. */
bool buildShapePath(const juce::XmlElement& geometry, const DrawingIndex& index, float viewBoxW, float viewBoxH,
                    double charactersAllowed, std::map<const juce::XmlElement*, juce::Path>& parsedPaths,
                    juce::Path& path);
} // namespace ostrel
