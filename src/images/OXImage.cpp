/*
 * Holds a picture as one of three kinds: each constructor fills one pointer and leaves the other
 * two null, and bitmaps and drawables have their size measured once, at construction.
 */
#include "images/OXImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

OXImage::OXImage(std::shared_ptr<const MultiResImage> bitmapsToShare) : bitmaps(std::move(bitmapsToShare))
{
    // Read through the member, since the parameter has been moved from.
    const auto size = bitmaps->getLogicalSize();
    width = static_cast<float>(size.width);
    height = static_cast<float>(size.height);
}

OXImage::OXImage(std::shared_ptr<juce::Drawable> drawableToShare) : drawable(std::move(drawableToShare))
{
    const auto size = getDrawingSize(*drawable);
    width = size.getWidth();
    height = size.getHeight();
}

OXImage::OXImage(std::shared_ptr<DrawnDrawing> drawingToShare) : outsideDrawing(std::move(drawingToShare)) {}

juce::Rectangle<int> OXImage::getBounds() const noexcept
{
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace ostrel
