#pragma once

#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingModel.h"

#include <map>
#include <vector>

namespace ostrel
{
/** The fills, strokes and dashes of a drawing's shapes, read as the framework's SVG parser reads them and written in
    one form each: a paint that names a gradient names one of ours, written once into the definitions with the stops
    that it links to; one that names none is a colour or "none"; a dash pattern is a list of a bounded count. A paint
    beyond an allowance marks the drawing as over (`isOver`). Any thread; one instance to a drawing. */
class DrawingPaints
{
public:
    /** Writes into `definitions`, which must outlive this. */
    DrawingPaints(const DrawingIndex& index, std::vector<DrawnElement>& definitions);

    /** States on `shape` the paints that `styled` takes, for its outline `path`, which lies at `placed` in the
        drawing's units; dashes are drawn only where `dashesCounted`. False if a value is out of range. */
    bool write(const juce::XmlElement& styled, float viewBoxW, const juce::Path& path, const juce::Path& placed,
               bool dashesCounted, DrawnElement& shape);

    /** Whether a paint has gone over an allowance of stops, stroked lines or dashes, which refuses the drawing. */
    bool isOver() const { return over; }

private:
    struct WrittenGradient
    {
        juce::String id;
        int stops = 0;
        juce::Colour firstColour = juce::Colours::black;
    };

    bool countOutline(const juce::Path& placed);
    juce::String writeDashes(const juce::String& pattern, float viewBoxW, const juce::Path& placed, bool counted);
    juce::String writePaint(const juce::String& paint, juce::Colour fallback);
    const WrittenGradient& defineGradient(const juce::XmlElement& gradient);
    void addStops(const juce::XmlElement& holder, DrawnElement& definition);

    const DrawingIndex& index;
    std::vector<DrawnElement>& definitions;
    std::map<const juce::XmlElement*, WrittenGradient> gradients;
    std::map<juce::String, const juce::XmlElement*> gradientsById;
    double dashesLeft = DrawingLimits::dashes;
    double strokedLinesLeft = DrawingLimits::strokedLines;
    double stopReadsLeft = DrawingLimits::stopReads;
    juce::Colour firstStopColour;
    bool over = false;
};
} // namespace ostrel
