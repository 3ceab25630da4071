#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
/** A picture inside a drawing, drawn through a transform of its own from its pixels to the drawing's units.

    The framework's DrawableImage draws through its component's transform, which a group that refits itself around
    its children moves by the wrong amount once the picture is in the drawing; this one stays where it is put, as the
    shapes do. Message thread once shown; any thread before. */
class PictureDrawable : public juce::Drawable
{
public:
    PictureDrawable(juce::Image picture, const juce::AffineTransform& toDrawing);

    /** The pixels, and the transform from them to the drawing's units. */
    const juce::Image& getPicture() const noexcept { return image; }
    const juce::AffineTransform& getPictureTransform() const noexcept { return transform; }

    void paint(juce::Graphics& g) override;
    juce::Rectangle<float> getDrawableBounds() const override;
    std::unique_ptr<juce::Drawable> createCopy() const override;
    juce::Path getOutlineAsPath() const override;

private:
    juce::Image image;
    juce::AffineTransform transform;
};
} // namespace ostrel
