#pragma once

#include "images/MultiResImage.h"

#include <memory>

namespace juce
{
class Drawable;
}

namespace ostrel
{

/** A picture of the image store: a bitmap or a vector drawing. It shares the picture, so it may outlive the store. */
class OXImage
{
public:
    explicit OXImage(std::shared_ptr<const MultiResImage> bitmapsToShare);
    explicit OXImage(std::shared_ptr<juce::Drawable> drawableToShare);

    bool isDrawable() const noexcept { return drawable != nullptr; }

    /** Null for a bitmap. Message thread. */
    const std::shared_ptr<juce::Drawable>& getDrawable() const noexcept { return drawable; }

    /** Null for a drawing. */
    const MultiResImage* getBitmaps() const noexcept { return bitmaps.get(); }

    /** In logical pixels. */
    float getWidth() const noexcept { return width; }
    float getHeight() const noexcept { return height; }

    /** At the origin, with the size truncated. */
    juce::Rectangle<int> getBounds() const noexcept;

private:
    std::shared_ptr<juce::Drawable> drawable;
    std::shared_ptr<const MultiResImage> bitmaps;
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace ostrel
