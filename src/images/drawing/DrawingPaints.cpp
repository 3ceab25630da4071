#include "images/drawing/DrawingPaints.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/SvgSyntax.h"
#include "images/drawing/SvgValues.h"

#include <cmath>

namespace ostrel
{
namespace
{
bool isPaintGradient(const juce::XmlElement& element)
{
    return element.hasTagNameIgnoringNamespace("linearGradient")
           || element.hasTagNameIgnoringNamespace("radialGradient");
}

bool hasClosedSubPath(const juce::Path& path)
{
    for (juce::Path::Iterator step(path); step.next();)
        if (step.elementType == juce::Path::Iterator::closePath)
            return true;

    return false;
}

} // namespace

DrawingPaints::DrawingPaints(const DrawingIndex& drawingIndex, std::vector<DrawnElement>& writtenDefinitions)
    : index(drawingIndex), definitions(writtenDefinitions)
{}

bool DrawingPaints::write(const juce::XmlElement& styled, float viewBoxW, const juce::Path& path,
                          const juce::Path& placed, bool dashesCounted, DrawnElement& shape)
{
    const auto style = [&](const char* property) { return index.getStyle(styled, property); };

    if (const auto fill = style("fill"))
        shape.set("fill",
                  writePaint(*fill, hasClosedSubPath(path) ? juce::Colours::black : juce::Colours::transparentBlack));

    for (const auto* property : {"fill-opacity", "opacity", "stroke-opacity"})
        if (const auto value = style(property); value && value->isNotEmpty())
            shape.set(property, svg::writeNumber(svg::readShare(*value, 1.0f)));

    const auto stroke = style("stroke");
    const auto stroked = stroke && stroke->isNotEmpty() && !svg::isNone(*stroke) && countOutline(placed);

    if (stroke)
        shape.set("stroke", stroked ? writePaint(*stroke, juce::Colours::transparentBlack) : juce::String("none"));

    if (stroked)
    {
        const auto width = svg::readLength(style("stroke-width").value_or("1"), viewBoxW);

        if (!svg::isInRange(width))
            return false;

        shape.set("stroke-width", svg::writeNumber(width));
        const auto join = style("stroke-linejoin").value_or(""), cap = style("stroke-linecap").value_or("");

        if (join.equalsIgnoreCase("round") || join.equalsIgnoreCase("bevel"))
            shape.set("stroke-linejoin", join.toLowerCase());

        if (cap.equalsIgnoreCase("round") || cap.equalsIgnoreCase("square"))
            shape.set("stroke-linecap", cap.toLowerCase());
    }

    if (const auto dashes = style("stroke-dasharray"); dashes && dashes->isNotEmpty())
        shape.set("stroke-dasharray", writeDashes(*dashes, viewBoxW, placed, stroked && dashesCounted));

    return true;
}

/** Whether the drawing's allowance of stroked lines has room for the outline of `placed`, and counts it if so. The
    parser strokes a path in the drawing's units, flattened to a tolerance of a few hundredths of a unit however small
    the drawing is drawn, so a curve a million units long gives tens of thousands of lines for each stroke. */
bool DrawingPaints::countOutline(const juce::Path& placed)
{
    // The tolerance to which the framework flattens a path that it strokes, four times its measuring tolerance.
    const auto tolerance = juce::Path::defaultToleranceForMeasurement / 4.0f;
    double lines = 0;

    for (juce::PathFlatteningIterator line(placed, {}, tolerance); line.next();)
        if (++lines > strokedLinesLeft)
            return !(over = true);

    strokedLinesLeft -= lines;
    return true;
}

/** A dash pattern as the parser reads it, while the drawing's allowance of dashes lasts; "none" beyond it. The
    parser dashes the path in the drawing's units, one step for each length of the pattern. */
juce::String DrawingPaints::writeDashes(const juce::String& pattern, float viewBoxW, const juce::Path& placed,
                                        bool counted)
{
    if (pattern.equalsIgnoreCase("null") || svg::isNone(pattern) || !counted)
        return "none";

    const auto lengths = svg::readLengthList(pattern, viewBoxW, DrawingLimits::dashLengths);

    if (lengths.empty() || static_cast<int>(lengths.size()) > DrawingLimits::dashLengths)
        return "none";

    // A length of zero or less is a dot, which the parser draws as a thousandth, taken from its gap.
    auto drawn = lengths;
    constexpr float dot = 0.001f;
    double period = 0;

    for (size_t i = 0; i < drawn.size(); ++i)
    {
        if (!svg::isInRange(drawn[i]) || (drawn[i] <= 0 && drawn.size() == 1))
            return "none";

        if (drawn[i] <= 0)
        {
            drawn[i] = dot;

            if (const auto paired = i ^ 1; paired < drawn.size() && drawn[paired] > dot)
                drawn[paired] -= dot;
        }
    }

    for (const auto length : drawn)
        period += length;

    const auto count = std::ceil(double(placed.getLength()) / period) * double(drawn.size());

    if (!std::isfinite(count))
        return "none";

    if (count > dashesLeft)
    {
        over = true;
        return "none";
    }

    dashesLeft -= count;
    juce::StringArray written;

    for (const auto length : lengths)
        written.add(svg::writeNumber(length));

    return written.joinIntoString(" ");
}

/** A paint as the parser reads it: a gradient of ours, "none", or a colour. */
juce::String DrawingPaints::writePaint(const juce::String& paint, juce::Colour fallback)
{
    if (const auto id = svg::getUrlTarget(paint); id.isNotEmpty())
    {
        // The first gradient of the id, found once for the drawing.
        const auto known = gradientsById.find(id);
        const auto* gradient =
            known != gradientsById.end() ? known->second : (gradientsById[id] = index.find(id, isPaintGradient));

        if (gradient != nullptr)
        {
            const auto& written = defineGradient(*gradient);

            if (written.stops > stopReadsLeft)
            {
                over = true;
                return svg::writeColour(written.firstColour);
            }

            stopReadsLeft -= std::max(1, written.stops);
            return "url(#" + written.id + ")";
        }
    }

    return svg::isNone(paint) ? juce::String("none") : svg::writeColour(svg::readColour(paint, fallback));
}

const DrawingPaints::WrittenGradient& DrawingPaints::defineGradient(const juce::XmlElement& gradient)
{
    if (const auto known = gradients.find(&gradient); known != gradients.end())
        return known->second;

    auto& written = gradients[&gradient];
    written.id = "g" + juce::String(gradients.size());
    const auto radial = gradient.hasTagNameIgnoringNamespace("radialGradient");
    DrawnElement definition{radial ? DrawnKind::radialGradient : DrawnKind::linearGradient};
    definition.set("id", written.id);

    if (gradient.getStringAttribute("gradientUnits").equalsIgnoreCase("userSpaceOnUse"))
        definition.set("gradientUnits", "userSpaceOnUse");

    static const std::vector<const char*> radialPlaces{"cx", "cy", "r"}, linearPlaces{"x1", "y1", "x2", "y2"};

    for (const auto* name : radial ? radialPlaces : linearPlaces)
        if (const auto length = svg::readDeferredLength(gradient.getStringAttribute(name));
            gradient.hasAttribute(name) && svg::isInRange(length.number))
            definition.set(name, svg::writeLength(length));

    if (const auto transform =
            svg::readTransform(gradient.getStringAttribute("gradientTransform"), DrawingLimits::transformSteps);
        gradient.hasAttribute("gradientTransform") && transform && svg::isInRange(*transform))
        definition.set("gradientTransform", svg::writeTransform(*transform));

    // The parser takes the stops of the element that the gradient links to, then its own.
    const auto holdsStops = [](const juce::XmlElement& element) { return element.getChildByName("stop") != nullptr; };

    if (const auto linked = svg::getLinkTarget(gradient.getStringAttribute("xlink:href")); linked.isNotEmpty())
        if (const auto* source = index.find(linked, holdsStops))
            addStops(*source, definition);

    addStops(gradient, definition);
    written.stops = static_cast<int>(definition.children.size());

    if (!definition.children.empty())
        written.firstColour = firstStopColour;

    // Reads only shrink, so no later paint could take a gradient whose stops are over those left: its definition is
    // dropped, and its entry kept for the paint that asked, which the reads refuse.
    if (written.stops <= stopReadsLeft)
        definitions.push_back(std::move(definition));

    return written;
}

void DrawingPaints::addStops(const juce::XmlElement& holder, DrawnElement& definition)
{
    for (const auto* stop : holder.getChildWithTagNameIterator("stop"))
    {
        if (static_cast<int>(definition.children.size()) >= DrawingLimits::stopsPerGradient)
        {
            over = true;
            return;
        }

        // One stop over the reads left is as many as show that the gradient cannot be used.
        if (double(definition.children.size()) > stopReadsLeft)
            return;

        const auto colour = svg::readColour(index.getStyle(*stop, "stop-color").value_or(""), juce::Colours::black);
        const auto opacity = svg::readShare(index.getStyle(*stop, "stop-opacity").value_or("1"), 1.0f);
        const auto offsetText = stop->getStringAttribute("offset");
        auto offset = svg::readFloat(offsetText);
        offset = juce::jlimit(0.0f, 1.0f, offsetText.containsChar('%') ? offset * 0.01f : offset);

        if (definition.children.empty())
            firstStopColour = colour.withMultipliedAlpha(opacity);

        DrawnElement written{DrawnKind::stop};
        written.set("offset", svg::writeNumber(offset));
        written.set("stop-color", svg::writeColour(colour));
        written.set("stop-opacity", svg::writeNumber(opacity));
        definition.children.push_back(std::move(written));
    }
}
} // namespace ostrel
