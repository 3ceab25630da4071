#pragma once

#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingModel.h"
#include "images/drawing/DrawingState.h"

#include <map>
#include <vector>

namespace ostrel
{
/** The fills, strokes and dashes of a drawing's shapes, read as the framework's SVG parser reads them and written in
    one form each: a paint that names a gradient names one of ours, written once into the definitions with the stops
    that it links to, each counted against the budget's elements; one that names none is a colour or "none"; a dash
    pattern is a list of a bounded count. Any thread; one instance to a drawing. */
class DrawingPaints
{
public:
    /** Writes into `definitions`; both must outlive this. */
    DrawingPaints(const DrawingIndex& index, std::vector<DrawnElement>& definitions, ReaderAllowances& budget);

    /** States on `shape` the paints that `styled` takes, for an outline that is `closed` in a subpath at least; dashes
        are drawn only where `dashed`. False if a value is out of range. */
    bool write(const juce::XmlElement& styled, float viewBoxW, bool closed, bool dashed, DrawnElement& shape);

private:
    struct WrittenGradient
    {
        juce::String id;
    };

    juce::String writePaint(const juce::String& paint, juce::Colour fallback);
    const WrittenGradient& defineGradient(const juce::XmlElement& gradient);
    void addStops(const juce::XmlElement& holder, DrawnElement& definition);

    const DrawingIndex& index;
    std::vector<DrawnElement>& definitions;
    ReaderAllowances& budget;
    std::map<const juce::XmlElement*, WrittenGradient> gradients;
    std::map<juce::String, const juce::XmlElement*> gradientsById;
};

/** A dash pattern as the parser reads it, of no more lengths than a pattern may have; "none" for a longer one, one
    out of range, or one that the parser would not dash. Any thread. */
juce::String writeDashPattern(const juce::String& pattern, float viewBoxW);
} // namespace ostrel
