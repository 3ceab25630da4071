#pragma once

#include "images/OXImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{

/** Draws the area `source` (logical pixels) of the bitmap that best suits the context's pixel scale into
    `destination`. Draws nothing for a null or empty entry. */
void drawOXImage(juce::Graphics& g, const MultiResImage* bitmaps, juce::Rectangle<int> destination,
                 juce::Rectangle<int> source);

/** Draws a whole bitmap or drawing of the product's own stretched to `destination`; nothing for null, or for a drawing
    from outside, which only content pictures draw (drawContentPicture). */
void drawOXImage(juce::Graphics& g, const OXImage* image, juce::Rectangle<int> destination);

/** The faces of a control: equal frames, one below the other in one picture. Message thread.

    | frames | from the top                             |
    |--------|------------------------------------------|
    | 1      | the only face                            |
    | 2      | off, on                                  |
    | 4      | off, off and hovered, on, on and hovered |
    | 6      | off, hovered, pressed; the same three on |

    A strip without a picture, or with any other number of frames, draws nothing.
*/
class SpriteStrip
{
public:
    SpriteStrip() = default;
    SpriteStrip(std::shared_ptr<OXImage> picture, int numberOfFrames);

    bool hasImage() const noexcept { return image != nullptr; }
    int getFrameCount() const noexcept { return frameCount; }

    /** One frame's size, at the origin; empty without a picture. */
    juce::Rectangle<int> getFrameBounds() const;

    /** Fills a control with a frame: faint while it is disabled, and a little lighter when hovered if the strip has no
        frame for that. At another width than its own, a bitmap keeps its ends and stretches its middle. */
    void drawFace(juce::Graphics& g, const juce::Component& control, int frame, bool isHovered) const;

private:
    void drawFrame(juce::Graphics& g, int frame, juce::Rectangle<int> area) const;

    std::shared_ptr<OXImage> image;
    int frameCount = 1;
};

} // namespace ostrel
