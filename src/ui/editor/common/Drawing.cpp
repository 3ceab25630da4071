/*
 * Holds the drawing and styling shared by the views. Content pictures are the involved part: a
 * picture may not be ready when it is painted, so rings take its place and a callback repaints the
 * view once it arrives. The other functions draw in one pass, or style a text editor, and keep no
 * state.
 */
#include "ui/editor/common/Drawing.h"

#include "images/OXImage.h"
#include "ui/editor/common/PictureRequests.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/Palette.h"

namespace ostrel
{
namespace
{

// Returns false if there was nothing to draw, which tells the caller to draw the rings. The
// picture is scaled to cover the area and may reach beyond it, so the caller must have set a clip.
bool drawFilling(juce::Graphics& g, const OXImage& picture, juce::Rectangle<float> area, PictureRequests& requests)
{
    const juce::RectanglePlacement filling(juce::RectanglePlacement::centred
                                           | juce::RectanglePlacement::fillDestination);
    const auto physicalScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& requester = requests.forPaint();
    // The view may be gone by the time the picture is ready, hence the SafePointer.
    const auto repaintWhenReady = [shown = juce::Component::SafePointer(&requests.getView())]
    {
        if (shown != nullptr)
            shown->repaint();
    };

    // A drawing from outside is made elsewhere at the size drawn, and placed there as drawWithin would place it.
    if (auto* drawing = picture.getOutsideDrawing())
    {
        // Sizes are asked for in physical pixels: an area of 148 by 84 at a scale of 2 needs 296
        // by 168.
        const auto pixels = area * physicalScale;
        const auto made = drawing->find({juce::roundToInt(pixels.getWidth()), juce::roundToInt(pixels.getHeight())},
                                        repaintWhenReady, requester);
        // Images are drawn with the current opacity, which an earlier translucent colour may have
        // lowered.
        g.setOpacity(1.0f);
        g.drawImage(made, area, filling);
        return made.isValid();
    }

    // A picture without a size would cause a division by zero in the zoom below.
    if (picture.getWidth() <= 0.0f || picture.getHeight() <= 0.0f)
        return false;

    if (picture.isDrawable())
    {
        picture.getDrawable()->drawWithin(g, area, filling, 1.0f);
        return true;
    }

    // The larger ratio covers the area: a picture of 200 by 200 in 148 by 84 gets 0.74 rather than
    // 0.42, and its height of 148 is cropped to 84.
    const auto zoom = std::max(area.getWidth() / picture.getWidth(), area.getHeight() / picture.getHeight());
    auto scale = zoom * physicalScale;
    const auto bitmap = picture.getBitmaps()->getImageToDraw(scale, repaintWhenReady, requester);
    g.setOpacity(1.0f);
    g.drawImage(bitmap, area, filling);
    return bitmap.isValid();
}

void drawRings(juce::Graphics& g, juce::Rectangle<float> area)
{
    // This fills the whole clip region rather than `area`, and so relies on the caller's clip for
    // the rounded corners.
    g.fillAll(Palette::raised);
    g.setColour(Palette::highlight);
    for (const auto proportion : {0.2f, 0.42f, 0.64f})
        g.drawEllipse(area.withSizeKeepingCentre(area.getHeight() * proportion, area.getHeight() * proportion), 1.5f);
}

} // namespace

void drawContentPicture(juce::Graphics& g, const OXImage* picture, juce::Rectangle<int> area, float cornerSize,
                        PictureRequests& requests)
{
    // Restores the clip on return, so that what the caller draws next is not cut to the rounded
    // corners.
    const juce::Graphics::ScopedSaveState state(g);
    juce::Path outline;
    outline.addRoundedRectangle(area, cornerSize);
    g.reduceClipRegion(outline);

    if (picture == nullptr || !drawFilling(g, *picture, area.toFloat(), requests))
        drawRings(g, area.toFloat());
}

// `g` must belong to the control's parent, whose coordinates are used. A control at y = 100 gets
// its caption from 79 to 99, one pixel above it, running on to the parent's right edge.
void drawCaption(juce::Graphics& g, const juce::String& text, const juce::Component& control)
{
    constexpr int height = 20;
    const auto area =
        control.getBounds().withHeight(height).translated(0, -height - 1).withRight(control.getParentWidth());
    if (!g.clipRegionIntersects(area))
        return;

    g.setColour(control.isEnabled() ? Palette::secondaryText : Palette::outline);
    g.setFont(Fonts::regular());
    g.drawText(text, area, juce::Justification::centredLeft);
}

void drawEmptyNote(juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& advice)
{
    auto lines = area.withSizeKeepingCentre(area.getWidth(), 48);
    g.setColour(Palette::text);
    g.setFont(Fonts::bold(14.0f));
    g.drawText(title, lines.removeFromTop(24), juce::Justification::centred);
    g.setColour(Palette::greyedText);
    g.setFont(Fonts::regular());
    g.drawText(advice, lines, juce::Justification::centred);
}

void drawProgressBar(juce::Graphics& g, juce::Rectangle<int> area, float fraction)
{
    const auto bar = area.toFloat();
    g.setColour(Palette::outline);
    g.fillRoundedRectangle(bar, bar.getHeight() / 2.0f);
    g.setColour(Palette::accent);
    // The fraction is clamped so that the bar stays inside its track: 0.25 of a track 128 wide
    // fills 32.
    g.fillRoundedRectangle(bar.withWidth(bar.getWidth() * std::clamp(fraction, 0.0f, 1.0f)), bar.getHeight() / 2.0f);
}

void drawNewMark(juce::Graphics& g, juce::Point<int> centre)
{
    g.setColour(Palette::accent);
    g.fillEllipse(juce::Rectangle<float>(6.0f, 6.0f).withCentre(centre.toFloat()));
}

// Call this before setting the text, because a TextEditor applies its font and text colour only to
// text added afterwards.
void styleParagraph(juce::TextEditor& paragraph)
{
    paragraph.setMultiLine(true);
    paragraph.setReadOnly(true);
    paragraph.setCaretVisible(false);
    paragraph.setPopupMenuEnabled(false);
    paragraph.setBorder({});
    paragraph.setIndents(0, 0);
    paragraph.setLineSpacing(1.2f);
    paragraph.setScrollBarThickness(8);
    paragraph.setFont(Fonts::regular());
    paragraph.setColour(juce::TextEditor::textColourId, Palette::secondaryText);
    paragraph.setColour(juce::TextEditor::highlightColourId, Palette::highlight);
    // The editor draws no background or outline of its own, so the view behind it shows through.
    for (const auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                          juce::TextEditor::focusedOutlineColourId})
        paragraph.setColour(id, juce::Colours::transparentBlack);
}

} // namespace ostrel
