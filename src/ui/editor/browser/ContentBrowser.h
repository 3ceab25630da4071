#pragma once

#include "ui/editor/browser/ContentTile.h"
#include "ui/widgets/menus/OXComboBox.h"

namespace ostrel
{

/** The spaces or the headphone emulations as a grid of tiles, under their filter, order and direction. */
class ContentBrowser : public juce::Component
{
public:
    /** `kind` is Spaces or Headphones. */
    ContentBrowser(const ViewContext& viewContext, eDCType kind);

    /** Follows the library and the stored choices, and brings a newly selected item into view. */
    void refresh();
    void refreshProgress();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** All in which the two browsers differ. */
    struct Traits;
    static const Traits& getTraits(eDCType kind);

    BrowserChoices showStoredChoices();
    void showItems(const std::vector<BrowserItem>& items, juce::int64 selectedId);
    void addTile();
    void scrollTo(const ContentTile& tile);

    const ViewContext context;
    const Traits& traits;
    OXComboBox filter, order;
    OXOnOffButton direction;
    juce::Component grid;
    juce::Viewport viewport;

    /** Spare tiles are hidden, never deleted: a refresh may come from a click on one of them. */
    juce::OwnedArray<ContentTile> tiles;
    int numShown = 0;
    int numInLibrary = 0;
    juce::String emptyLibraryAdvice; ///< Why the library has none, and how to get some.
    BrowserChoices shownChoices;
    juce::int64 shownSelection = 0;
};

} // namespace ostrel
