/*
 * Draws one library item as a button and reports clicks on its star through a callback. The
 * browser gives the tile an item with show(), which must happen before it is painted or asked for
 * progress, and may later give it another. Changes are found by comparison with what is held, so
 * frequent refreshes cost no needless painting.
 */
#include "ui/editor/browser/ContentTile.h"

#include "ui/editor/common/Drawing.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{

ContentTile::ContentTile(const ViewContext& viewContext, eDCType kindOfItems)
    : juce::Button({}), context(viewContext), kind(kindOfItems),
      star(ControlTag::none, context.getImage("FavouriteStar_png"))
{
    setSize(width, height);
    addListener(&context.listener);

    star.setTooltip("Add to your favourites, or remove");
    star.setTopRightPosition(width - 3, 3);
    // The owner must have set the callback before the star can be clicked, as an empty
    // std::function throws.
    star.onClick = [this] { onFavouriteChanged(star.getToggleState()); };
    addAndMakeVisible(star);
}

void ContentTile::show(const BrowserItem& itemToShow, bool isSelected)
{
    setToggleState(isSelected, juce::dontSendNotification);

    // Comparing pointers is enough, since a changed item arrives as another object. The item must
    // not be null.
    if (std::exchange(item, itemToShow) != itemToShow)
    {
        const auto name = applyDisplayNameReplacements(item->Name);
        setTitle(name);
        setTooltip(item->Tooltip.isEmpty() ? name : name + ": " + applyDisplayNameReplacements(item->Tooltip));
        star.setTitle("Favourite " + name);
        repaint();
    }

    // Sent without notification, as a notified change would count as a click and call
    // onFavouriteChanged again.
    star.setToggleState(item->isFavourite, juce::dontSendNotification);
    refreshProgress();
}

void ContentTile::refreshProgress()
{
    const auto now = getDownloadProgress(context.processor, item->ID);
    // No progress differs from a progress of 0, so the empty bar appears as soon as a download
    // starts.
    if (std::exchange(progress, now) != now)
        repaint();
}

void ContentTile::paintButton(juce::Graphics& g, bool isHighlighted, bool)
{
    auto caption = getLocalBounds();
    const auto picture = caption.removeFromTop(pictureHeight);
    drawContentPicture(g, context.getLibrary().getImages().getImage(item->TileImage).get(), picture,
                       Palette::cornerSize, pictureRequests);
    paintDownloadState(g, picture);

    const auto isPointedAt = isHighlighted || (reachedByKeyboard && hasKeyboardFocus(false));
    const auto thickness = getToggleState() ? 2.0f : 1.0f;
    g.setColour(getToggleState() ? Palette::accent : isPointedAt ? Palette::secondaryText : Palette::divider);
    // Moving the outline in by half its thickness keeps the whole stroke inside the picture.
    g.drawRoundedRectangle(picture.toFloat().reduced(thickness / 2.0f), Palette::cornerSize - 0.5f, thickness);

    if (item->isNew)
        drawNewMark(g, caption.removeFromLeft(10).getCentre().translated(-1, 0));

    g.setColour(getToggleState() ? Palette::accent : item->isPlayable() ? Palette::text : Palette::greyedText);
    g.setFont(Fonts::regular());
    g.drawText(getTitle(), caption, juce::Justification::centredLeft);
}

void ContentTile::paintDownloadState(juce::Graphics& g, juce::Rectangle<int> picture) const
{
    // A playable item can also be downloading, and then gets the shade and the bar. The cloud
    // marks an item that is neither playable nor on its way.
    if (item->isPlayable() && !progress)
        return;

    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRoundedRectangle(picture.toFloat(), Palette::cornerSize);

    if (progress)
        drawProgressBar(g, picture.reduced(10).removeFromBottom(4), *progress);
    else
        drawOXImage(g, context.getImage("UnionCloud_svg").get(), picture.reduced(9).removeFromBottom(12).withWidth(18));
}

void ContentTile::focusGained(FocusChangeType cause)
{
    juce::Button::focusGained(cause);
    // Focus gained by a click leaves this false, so paintButton() highlights only a tile reached
    // with Tab.
    reachedByKeyboard = cause == focusChangedByTabKey;
    if (reachedByKeyboard)
        onReachedByKeyboard();
}

} // namespace ostrel
