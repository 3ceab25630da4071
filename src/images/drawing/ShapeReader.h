#pragma once

#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingPaints.h"
#include "images/drawing/DrawingState.h"

#include <map>
#include <optional>
#include <tuple>

namespace ostrel
{
/** Reads the shapes of one drawing, as the framework's SVG parser draws them: each outline built once for each view
    box in which it is drawn, and the data of each path written once and counted once, however often they are used.
    Any thread; one instance to a drawing. */
class ShapeReader
{
public:
    /** All must outlive this. */
    ShapeReader(const DrawingIndex& index, DrawingPaints& paints, ReaderAllowances& budget);

    /** The shape that `geometry` describes, drawn with the style of `styled`: the same element, or a use of it; its
        paints are dashed only outside clipping paths. Nothing if a value is out of range, and nothing, with the
        budget marked as over, if the written path characters have no room for its outline. */
    std::optional<DrawnElement> read(const juce::XmlElement& geometry, const juce::XmlElement& styled,
                                     const DrawingState& state, bool insideClip);

private:
    struct Outline
    {
        bool isRead = false;
        juce::Path path;
        juce::String data;
        juce::Rectangle<float> bounds;
        bool isClosed = false;
        bool isUsable = false;
    };

    const Outline& build(const juce::XmlElement& geometry, const DrawingState& state);

    const DrawingIndex& index;
    DrawingPaints& paints;
    ReaderAllowances& budget;
    std::map<std::tuple<const juce::XmlElement*, float, float>, Outline> outlines;
};
} // namespace ostrel
