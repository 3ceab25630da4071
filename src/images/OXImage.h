#pragma once

#include "images/DrawnDrawing.h"
#include "images/MultiResImage.h"

#include <memory>

namespace juce
{
class Drawable;
}

namespace ostrel
{

/** A picture of the image store: a bitmap, a drawing of the product's own, or a drawing from outside, which is made
    into an image elsewhere (DrawnDrawing). It shares the picture, so it may outlive the store. */
class OXImage
{
public:
    explicit OXImage(std::shared_ptr<const MultiResImage> bitmapsToShare);
    explicit OXImage(std::shared_ptr<juce::Drawable> drawableToShare);
    explicit OXImage(std::shared_ptr<DrawnDrawing> drawingToShare);

    /** True for a drawing of the product's own. */
    bool isDrawable() const noexcept { return drawable != nullptr; }

    /** Null but for a drawing of the product's own. Message thread. */
    const std::shared_ptr<juce::Drawable>& getDrawable() const noexcept { return drawable; }

    /** Null for a drawing. */
    const MultiResImage* getBitmaps() const noexcept { return bitmaps.get(); }

    /** Null but for a drawing from outside. */
    DrawnDrawing* getOutsideDrawing() const noexcept { return outsideDrawing.get(); }

    /** True for a drawing from outside that turned out to be refused. */
    bool isRefused() const { return outsideDrawing != nullptr && outsideDrawing->isRefused(); }

    /** In logical pixels; 0 for a drawing from outside, which is not parsed where its size could be known. */
    float getWidth() const noexcept { return width; }
    float getHeight() const noexcept { return height; }

    /** At the origin, with the size truncated. */
    juce::Rectangle<int> getBounds() const noexcept;

private:
    std::shared_ptr<juce::Drawable> drawable;
    std::shared_ptr<const MultiResImage> bitmaps;
    std::shared_ptr<DrawnDrawing> outsideDrawing;
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace ostrel
