#include "images/drawing/ShapeReader.h"

#include "images/drawing/DrawingWriter.h"
#include "images/drawing/ShapeGeometry.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
namespace
{
/** How many times longer than its source the written data of a path may be before the rest counts too: our exact
    absolute numbers take about 3.9 times the characters of an editor's short relative ones. */
constexpr double writtenPerSourceCharacter = 4.0;
} // namespace

ShapeReader::ShapeReader(const DrawingIndex& drawingIndex, DrawingPaints& drawingPaints, DrawingBudget& drawingBudget)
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

    if (!inRange || budget.isOver)
    {
        outline.characters = -1;
        return outline;
    }

    // Measured before it is written: data that the allowance has no room for are never made.
    outline.characters = std::max(source, double(measurePath(outline.path)) / writtenPerSourceCharacter);

    if (outline.characters > budget.pathCharacters)
    {
        budget.isOver = true;
        outline.characters = -1;
        return outline;
    }

    outline.data = writePath(outline.path);
    return outline;
}

std::optional<DrawnElement> ShapeReader::read(const juce::XmlElement& geometry, const juce::XmlElement& styled,
                                              const DrawingState& state, bool insideClip)
{
    const auto& outline = build(geometry, state);

    if (outline.characters < 0)
        return std::nullopt;

    DrawnElement shape{DrawnKind::path};
    auto inner = state;

    if (!inner.applyOwnTransform(styled, index, shape))
        return std::nullopt;

    auto placed = outline.path;
    placed.applyTransform(inner.transform);

    if (!svg::isInRange(placed.getBounds()) || !budget.take(budget.pathCharacters, outline.characters))
        return std::nullopt;

    shape.set("d", outline.data);

    if (!outline.path.isUsingNonZeroWinding())
        shape.set("fill-rule", "evenodd");

    if (!paints.write(styled, inner.viewBoxW, outline.path, placed, !insideClip, shape))
        return std::nullopt;

    return shape;
}
} // namespace ostrel
