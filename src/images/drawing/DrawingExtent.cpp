#include "images/drawing/DrawingExtent.h"

#include "images/drawing/DrawingLimits.h"

#include <cmath>

namespace ostrel
{
namespace
{
bool isWithinCoordinates(juce::Rectangle<float> area)
{
    const auto within = [](float value)
    { return std::isfinite(value) && std::abs(value) <= float(DrawingLimits::coordinate); };
    return within(area.getX()) && within(area.getY()) && within(area.getRight()) && within(area.getBottom());
}

/** Whether every drawable below `drawable` lies within the coordinates, in the drawing's units. */
bool isWithinLimits(const juce::Drawable& drawable, const juce::AffineTransform& above)
{
    const auto transform = drawable.getTransform().followedBy(above);

    if (dynamic_cast<const juce::DrawableComposite*>(&drawable) == nullptr
        && !isWithinCoordinates(drawable.getDrawableBounds().transformedBy(transform)))
        return false;

    for (const auto* child : drawable.getChildren())
        if (const auto* inner = dynamic_cast<const juce::Drawable*>(child))
            if (!isWithinLimits(*inner, transform))
                return false;

    return true;
}
} // namespace

bool hasBoundedExtent(const juce::Drawable& drawing)
{
    const auto bounds = drawing.getDrawableBounds();

    return isWithinCoordinates(bounds) && bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f
           && isWithinLimits(drawing, drawing.getTransform().inverted());
}
} // namespace ostrel
