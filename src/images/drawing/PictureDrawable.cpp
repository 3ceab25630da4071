/*
 * Draws an image through one fixed transform, and works out its bounds, outline and copies from
 * that same pair.
 */
#include "images/drawing/PictureDrawable.h"

namespace ostrel
{
PictureDrawable::PictureDrawable(juce::Image picture, const juce::AffineTransform& toDrawing)
    : image(std::move(picture)), transform(toDrawing)
{
    setBoundsToEnclose(getDrawableBounds());
}

void PictureDrawable::paint(juce::Graphics& g)
{
    // The component's origin lies at the corner of its bounds; this moves the context back to the
    // drawing's origin, from which `transform` is measured.
    transformContextToCorrectOrigin(g);
    g.setOpacity(1.0f);
    g.drawImageTransformed(image, transform, false);
}

juce::Rectangle<float> PictureDrawable::getDrawableBounds() const
{
    return image.getBounds().toFloat().transformedBy(transform);
}

std::unique_ptr<juce::Drawable> PictureDrawable::createCopy() const
{
    return std::make_unique<PictureDrawable>(image, transform);
}

juce::Path PictureDrawable::getOutlineAsPath() const
{
    juce::Path outline;
    outline.addRectangle(image.getBounds().toFloat());
    outline.applyTransform(transform);
    return outline;
}
} // namespace ostrel
