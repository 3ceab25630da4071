#pragma once

#include "ui/editor/browser/BrowserItems.h"
#include "ui/editor/common/PictureRequests.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"

namespace ostrel
{

/** One item of a browser: its picture, its name and its star. The listener hears a click as that of a plain button. */
class ContentTile : public juce::Button
{
public:
    static constexpr int width = 148;
    static constexpr int pictureHeight = 84;
    static constexpr int height = 108;

    ContentTile(const ViewContext& viewContext, eDCType kindOfItems);

    /** Repaints only if something differs from what is shown. */
    void show(const BrowserItem& itemToShow, bool isSelected);
    void refreshProgress();

    eDCType getKind() const noexcept { return kind; }
    BrowserItem getItem() const { return item; }

    /** Called with the new state when the user clicks the star. */
    std::function<void(bool)> onFavouriteChanged;

    /** Called when the Tab key arrives here, so that the tile can be scrolled into view. */
    std::function<void()> onReachedByKeyboard;

private:
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown) override;
    void paintDownloadState(juce::Graphics& g, juce::Rectangle<int> picture) const;
    void focusGained(FocusChangeType cause) override;

    const ViewContext context;
    const eDCType kind;
    BrowserItem item;
    std::optional<float> progress;
    bool reachedByKeyboard = false;
    OXOnOffButton star;
    PictureRequests pictureRequests{*this};
};

} // namespace ostrel
