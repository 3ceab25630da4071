#include "images/OXImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

OXImage::OXImage(std::shared_ptr<const MultiResImage> bitmapsToShare) : bitmaps(std::move(bitmapsToShare))
{
    const auto size = bitmaps->getLogicalSize();
    width = static_cast<float>(size.width);
    height = static_cast<float>(size.height);
}

OXImage::OXImage(std::shared_ptr<juce::Drawable> drawableToShare) : drawable(std::move(drawableToShare))
{
    // The size of an SVG is that of its view box, not of the shapes that happen to be in it.
    const auto* composite = dynamic_cast<const juce::DrawableComposite*>(drawable.get());
    const auto box =
        composite != nullptr ? composite->getBoundingBox() : juce::Parallelogram<float>(drawable->getDrawableBounds());
    width = box.getWidth();
    height = box.getHeight();
}

juce::Rectangle<int> OXImage::getBounds() const noexcept
{
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace ostrel
