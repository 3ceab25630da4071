#include "images/drawing/ShapeReader.h"

#include "images/drawing/DrawingWriter.h"
#include "images/drawing/ShapeGeometry.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
namespace
{
bool hasClosedSubPath(const juce::Path& path)
{
    for (juce::Path::Iterator step(path); step.next();)
        if (step.elementType == juce::Path::Iterator::closePath)
            return true;

    return false;
}

/** Whether the outline, whose bounds in its own units are `bounds`, lies within range under `transform`: read from
    the corners of its bounds where that settles it, which spares transforming every point at each use. */
bool isPlacedInRange(const juce::Path& path, juce::Rectangle<float> bounds, const juce::AffineTransform& transform)
{
    const auto corners = bounds.transformedBy(transform);
    const auto isAxisAligned = transform.mat01 == 0.0f && transform.mat10 == 0.0f;

    if (svg::isInRange(corners) || isAxisAligned)
        return svg::isInRange(corners);

    auto placed = path;
    placed.applyTransform(transform);
    return svg::isInRange(placed.getBounds());
}
} // namespace

ShapeReader::ShapeReader(const DrawingIndex& drawingIndex, DrawingPaints& drawingPaints,
                         ReaderAllowances& drawingBudget)
    : index(drawingIndex), paints(drawingPaints), budget(drawingBudget)
{}

const ShapeReader::Outline& ShapeReader::build(const juce::XmlElement& geometry, const DrawingState& state)
{
    // A path's data are the same in any view box; other shapes may take their lengths from it.
    const auto isPath = getKindName(geometry) == "path";
    auto& outline = outlines[{&geometry, isPath ? 0.0f : state.viewBoxW, isPath ? 0.0f : state.viewBoxH}];

    if (outline.isRead)
        return outline;

    outline.isRead = true;
    double source = 0;

    const auto inRange =
        buildShapePath(geometry, index, state.viewBoxW, state.viewBoxH, budget.pathCharacters, source, outline.path);
    budget.isOver = budget.isOver || source > budget.pathCharacters;

    // Measured before it is written: data that the allowance has no room for are never made.
    if (!inRange || budget.isOver || !budget.take(budget.pathCharacters, double(measurePath(outline.path))))
        return outline;

    outline.data = writePath(outline.path);
    outline.bounds = outline.path.getBounds();
    outline.isClosed = hasClosedSubPath(outline.path);
    outline.isUsable = true;
    return outline;
}

std::optional<DrawnElement> ShapeReader::read(const juce::XmlElement& geometry, const juce::XmlElement& styled,
                                              const DrawingState& state, bool insideClip)
{
    const auto& outline = build(geometry, state);

    if (!outline.isUsable)
        return std::nullopt;

    DrawnElement shape{DrawnKind::path};
    auto inner = state;

    if (!inner.applyOwnTransform(styled, index, shape)
        || !isPlacedInRange(outline.path, outline.bounds, inner.transform))
        return std::nullopt;

    shape.set("d", outline.data);

    if (!outline.path.isUsingNonZeroWinding())
        shape.set("fill-rule", "evenodd");

    if (!paints.write(styled, inner.viewBoxW, outline.isClosed, !insideClip, shape))
        return std::nullopt;

    return shape;
}
} // namespace ostrel
