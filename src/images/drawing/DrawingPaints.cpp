/*
 * Turns the paint and stroke styles of an element into attributes of one fixed form, and writes
 * the gradients that they name as definitions. The entry point looks up each property through the
 * index; a paint becomes a colour, "none" or a reference to a gradient, which is written at its
 * first use and goes by the same name from then on. Found ids and written gradients are remembered
 * between calls, and copied stops draw on the drawing's budget of elements.
 */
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

} // namespace

DrawingPaints::DrawingPaints(const DrawingIndex& drawingIndex, std::vector<DrawnElement>& writtenDefinitions,
                             ReaderAllowances& drawingBudget)
    : index(drawingIndex), definitions(writtenDefinitions), budget(drawingBudget)
{}

// Returns false when the stroke's width is out of range, by which time fill, opacities and stroke
// are already set, so shape is then only partly written. The closed flag picks the fallback colour
// for the fill: black, or transparent for an open outline.
bool DrawingPaints::write(const juce::XmlElement& styled, float viewBoxW, bool closed, bool dashed, DrawnElement& shape)
{
    const auto style = [&](const char* property) { return index.getStyle(styled, property); };

    if (const auto fill = style("fill"))
        shape.set("fill", writePaint(*fill, closed ? juce::Colours::black : juce::Colours::transparentBlack));

    for (const auto* property : {"fill-opacity", "opacity", "stroke-opacity"})
        if (const auto value = style(property); value && value->isNotEmpty())
            shape.set(property, svg::writeNumber(svg::readShare(*value, 1.0f)));

    const auto stroke = style("stroke");
    // An empty stroke counts as "none", but one that is stated nowhere writes no attribute at all.
    const auto stroked = stroke && stroke->isNotEmpty() && !svg::isNone(*stroke);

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

    // A stated pattern is written as "none" when there is no stroke or the caller wants no dashes.
    if (const auto dashes = style("stroke-dasharray"); dashes && dashes->isNotEmpty())
        shape.set("stroke-dasharray", stroked && dashed ? writeDashPattern(*dashes, viewBoxW) : juce::String("none"));

    return true;
}

juce::String writeDashPattern(const juce::String& pattern, float viewBoxW)
{
    if (pattern.equalsIgnoreCase("null") || svg::isNone(pattern))
        return "none";

    const auto lengths = svg::readLengthList(pattern, viewBoxW, DrawingLimits::dashLengths);

    // The whole pattern is given up here, not cut short: with 64 lengths allowed, a list of 65
    // draws solid.
    if (lengths.empty() || static_cast<int>(lengths.size()) > DrawingLimits::dashLengths)
        return "none";

    juce::StringArray written;

    // A lone length of zero or less draws solid; the parser draws a length of zero or less beside others as a dot.
    for (const auto length : lengths)
    {
        if (!svg::isInRange(length) || (length <= 0 && lengths.size() == 1))
            return "none";

        written.add(svg::writeNumber(length));
    }

    return written.joinIntoString(" ");
}

/** A paint as the parser reads it: a gradient of ours, "none", or a colour. */
juce::String DrawingPaints::writePaint(const juce::String& paint, juce::Colour fallback)
{
    if (const auto id = svg::getUrlTarget(paint); id.isNotEmpty())
    {
        // The first gradient of the id, found once for the drawing.
        const auto known = gradientsById.find(id);
        // A null answer is remembered as well, so an id without a gradient is searched for once.
        // Such a paint goes on to be read as a colour.
        const auto* gradient =
            known != gradientsById.end() ? known->second : (gradientsById[id] = index.find(id, isPaintGradient));

        if (gradient != nullptr)
            return "url(#" + defineGradient(*gradient).id + ")";
    }

    return svg::isNone(paint) ? juce::String("none") : svg::writeColour(svg::readColour(paint, fallback));
}

const DrawingPaints::WrittenGradient& DrawingPaints::defineGradient(const juce::XmlElement& gradient)
{
    if (const auto known = gradients.find(&gradient); known != gradients.end())
        return known->second;

    auto& written = gradients[&gradient];
    // The size already counts the entry made just above, so names run g1, g2 and so on. Being
    // ours, they keep apart two gradients that share an id in the file.
    written.id = "g" + juce::String(gradients.size());
    const auto radial = gradient.hasTagNameIgnoringNamespace("radialGradient");
    DrawnElement definition{radial ? DrawnKind::radialGradient : DrawnKind::linearGradient};
    definition.set("id", written.id);

    if (gradient.getStringAttribute("gradientUnits").equalsIgnoreCase("userSpaceOnUse"))
        definition.set("gradientUnits", "userSpaceOnUse");

    static const std::vector<const char*> radialPlaces{"cx", "cy", "r"}, linearPlaces{"x1", "y1", "x2", "y2"};

    // A place that is not stated, or is out of range, is left out and the gradient is still
    // written.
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

    // Only stops are taken from the linked element, and its own link is not followed, so gradients
    // that link to each other cannot recurse.
    if (const auto linked = svg::getLinkTarget(gradient.getStringAttribute("xlink:href")); linked.isNotEmpty())
        if (const auto* source = index.find(linked, holdsStops))
            addStops(*source, definition);

    addStops(gradient, definition);
    definitions.push_back(std::move(definition));
    return written;
}

// Appends to what the definition already holds, so the order of calls sets the order of the stops.
// Where the budget runs out, the stops so far stay.
void DrawingPaints::addStops(const juce::XmlElement& holder, DrawnElement& definition)
{
    for (const auto* stop : holder.getChildWithTagNameIterator("stop"))
    {
        // Each gradient that links to the stops holds a copy of them.
        if (!budget.take(budget.elements, 1.0))
            return;

        const auto colour = svg::readColour(index.getStyle(*stop, "stop-color").value_or(""), juce::Colours::black);
        const auto opacity = svg::readShare(index.getStyle(*stop, "stop-opacity").value_or("1"), 1.0f);
        const auto offsetText = stop->getStringAttribute("offset");
        auto offset = svg::readFloat(offsetText);
        // A percentage is brought to a share, then held between 0 and 1: "50%" gives 0.5 and
        // "150%" gives 1.
        offset = juce::jlimit(0.0f, 1.0f, offsetText.containsChar('%') ? offset * 0.01f : offset);

        DrawnElement written{DrawnKind::stop};
        written.set("offset", svg::writeNumber(offset));
        written.set("stop-color", svg::writeColour(colour));
        written.set("stop-opacity", svg::writeNumber(opacity));
        definition.children.push_back(std::move(written));
    }
}
} // namespace ostrel
