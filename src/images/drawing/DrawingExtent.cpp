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

/** Whether every drawable below `drawable` lies within the coordinates, and every letter within `letterHeight` both
    across and along its line, in the drawing's units. */
bool isWithinLimits(const juce::Drawable& drawable, const juce::AffineTransform& above, double letterHeight)
{
    const auto transform = drawable.getTransform().followedBy(above);

    if (const auto* text = dynamic_cast<const juce::DrawableText*>(&drawable))
    {
        // The renderer makes each glyph's edge table at the size that it is drawn, along the line as well as across
        // it: a letter squashed flat may still be millions of pixels wide.
        const auto box = text->getBoundingBox().transformedBy(transform);
        const auto letters = std::max(1, text->getText().length());
        const auto letterWidth = double(box.topLeft.getDistanceFrom(box.topRight)) / letters;

        if (!(double(box.topLeft.getDistanceFrom(box.bottomLeft)) <= letterHeight) || !(letterWidth <= letterHeight))
            return false;
    }

    if (dynamic_cast<const juce::DrawableComposite*>(&drawable) == nullptr
        && !isWithinCoordinates(drawable.getDrawableBounds().transformedBy(transform)))
        return false;

    for (const auto* child : drawable.getChildren())
        if (const auto* inner = dynamic_cast<const juce::Drawable*>(child))
            if (!isWithinLimits(*inner, transform, letterHeight))
                return false;

    return true;
}
} // namespace

bool hasBoundedExtent(const juce::Drawable& drawing, juce::Rectangle<float> view)
{
    const auto bounds = drawing.getDrawableBounds();

    if (!isWithinCoordinates(bounds) || !(bounds.getWidth() > 0.0f) || !(bounds.getHeight() > 0.0f))
        return false;

    // The editor fills the view, so the shorter side of the content sets the scale.
    const auto scale =
        std::max(double(view.getWidth()) / bounds.getWidth(), double(view.getHeight()) / bounds.getHeight());

    return scale <= DrawingLimits::magnification
           && isWithinLimits(drawing, drawing.getTransform().inverted(), DrawingLimits::letterPixels / scale);
}
} // namespace ostrel
