/*
 * Draws pictures, and single frames of a strip, stretched to a control. `drawFace` decides on
 * fading and hover light, `drawFrame` picks the frame's part of the picture, and the two helpers
 * above do the drawing: one for vector drawings, one for bitmaps. Frame areas stay in logical
 * pixels until the bitmap helper converts them.
 */
#include "ui/widgets/look/SpriteStrip.h"

#include "ui/widgets/look/Palette.h"

namespace ostrel
{
namespace
{
/** Wide enough for a corner and the arrow of a menu. */
constexpr int unstretchedEnd = 24;

constexpr float disabledOpacity = 0.4f;
constexpr float hoverLightening = 0.05f;

void drawDrawing(juce::Graphics& g, const juce::Drawable& drawing, juce::Rectangle<int> destination,
                 juce::Rectangle<int> source)
{
    const juce::Graphics::ScopedSaveState state(g);
    const juce::RectanglePlacement stretch(juce::RectanglePlacement::stretchToFit);

    // The transform places the whole drawing, so the clip is what keeps the neighbouring frames
    // out.
    if (g.reduceClipRegion(destination))
        drawing.draw(g, 1.0f, stretch.getTransformToFit(source.toFloat(), destination.toFloat()));
}
} // namespace

void drawOXImage(juce::Graphics& g, const MultiResImage* bitmaps, juce::Rectangle<int> destination,
                 juce::Rectangle<int> source)
{
    if (bitmaps == nullptr || destination.isEmpty() || source.isEmpty())
        return;

    auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto image = bitmaps->getBestImageForScale(scale);
    // At a scale of 2, the logical area (0, 30, 40, 30) becomes the bitmap area (0, 60, 80, 60).
    const auto pixels = (source.toFloat() * scale).toNearestInt();

    // Images are drawn with the context's current opacity, which an earlier translucent colour
    // would have lowered.
    g.setOpacity(1.0f);
    g.drawImage(image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight());
}

void drawOXImage(juce::Graphics& g, const OXImage* image, juce::Rectangle<int> destination)
{
    if (image == nullptr)
        return;

    if (image->isDrawable())
        drawDrawing(g, *image->getDrawable(), destination, image->getBounds());
    else
        drawOXImage(g, image->getBitmaps(), destination, image->getBounds());
}

SpriteStrip::SpriteStrip(std::shared_ptr<OXImage> picture, int numberOfFrames)
    : image(std::move(picture)), frameCount(numberOfFrames)
{}

juce::Rectangle<int> SpriteStrip::getFrameBounds() const
{
    if (image == nullptr)
        return {};

    const auto whole = image->getBounds();
    // A picture 120 high with 4 frames gives 30 each. The lower limit of 1 prevents a division by
    // zero.
    return whole.withHeight(whole.getHeight() / std::max(1, frameCount));
}

void SpriteStrip::drawFace(juce::Graphics& g, const juce::Component& control, int frame, bool isHovered) const
{
    const auto hasKnownLayout = frameCount == 1 || frameCount == 2 || frameCount == 4 || frameCount == 6;
    if (image == nullptr || !hasKnownLayout)
        return;

    const auto area = control.getLocalBounds();
    if (!control.isEnabled())
    {
        // The bitmap helper resets the opacity to 1, so the fading has to come from a layer around
        // the frame.
        g.beginTransparencyLayer(disabledOpacity);
        drawFrame(g, frame, area);
        g.endTransparencyLayer();
        return;
    }

    drawFrame(g, frame, area);

    // Strips of 4 or 6 frames have hovered faces of their own.
    if (isHovered && frameCount <= 2)
    {
        // A switch is the only face as low as this, and its ends are round.
        const auto isPill = area.getHeight() < unstretchedEnd && area.getWidth() > area.getHeight();
        // An area of 40 by 20 counts as a pill and gets a radius of 10; one of 30 by 30 keeps the
        // normal corner.
        g.setColour(juce::Colours::white.withAlpha(hoverLightening));
        g.fillRoundedRectangle(area.toFloat(), isPill ? area.toFloat().getHeight() / 2.0f : Palette::cornerSize);
    }
}

void SpriteStrip::drawFrame(juce::Graphics& g, int frame, juce::Rectangle<int> area) const
{
    auto source = getFrameBounds();
    source.setY(frame * source.getHeight());

    if (image->isDrawable())
        return drawDrawing(g, *image->getDrawable(), area, source);

    if (area.getWidth() != source.getWidth())
    {
        // A frame 60 wide in an area 200 wide gets ends of min(24, 20, 100) = 20. Both rectangles
        // lose their ends here, so the last call stretches the middle 20 to 160. In a very narrow
        // area the ends may fill everything; the middle is then empty and skipped.
        const auto end = std::min({unstretchedEnd, source.getWidth() / 3, area.getWidth() / 2});
        drawOXImage(g, image->getBitmaps(), area.removeFromLeft(end), source.removeFromLeft(end));
        drawOXImage(g, image->getBitmaps(), area.removeFromRight(end), source.removeFromRight(end));
    }

    drawOXImage(g, image->getBitmaps(), area, source);
}

} // namespace ostrel
