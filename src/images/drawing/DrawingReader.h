#pragma once

#include "images/drawing/DrawingModel.h"

#include <optional>

namespace ostrel
{
/** Reads a drawing from outside, its styles already flattened (see flattenStyles), into a model of our own, as the
    framework's SVG parser would draw it, within the limits of our own reader (`DrawingLimits`).

    Only the kinds of element that the product draws are read, by their local name, whatever their prefix; all else
    is left out with what it holds. Each value is read with the parser's own arithmetic and kept in one short form:
    numbers within range, colours, lengths, one matrix for a transform list, dash patterns and text positions of a
    bounded count. Every reference is settled here: a use becomes what it uses, a gradient takes the stops that it
    links to, and paints and clipping paths refer to definitions of ours by short ids of ours. Every element states the
    style properties that it takes from above, except a clip, which the parser gives from the element above it again
    and which is stated only where it differs. Pictures inside are decoded by the project's decoder. Each value of an
    element is read once, however often the element is used. A drawing beyond any of those limits is refused whole,
    never read in part; what the product does not draw (filters, masks, scripts) is left out, and a value out of range
   leaves out its element. Any thread.
*/
std::optional<DrawingModel> readDrawing(const juce::XmlElement& flattened);
} // namespace ostrel
