/*
 * Shows one kind of library item as a scrolling grid, with menus whose choices are stored in the
 * processor. A refresh reads the library and the stored choices, arranges the items and hands them
 * to a pool of tiles that grows but never shrinks. What was shown last is remembered, so that the
 * scroll position moves only when the choices or the selection change. Progress updates take a
 * shorter path, straight to the tiles in use.
 */
#include "ui/editor/browser/ContentBrowser.h"

#include "constants/Lists.h"
#include "content/files/ContentLocations.h"
#include "ui/editor/common/Drawing.h"
#include "ui/editor/common/SessionState.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{

constexpr int columns = 3;
constexpr int columnPitch = ContentTile::width + 8;
constexpr int rowPitch = ContentTile::height + 4;
// The last column has no gap after it: 2 * 156 + 148 = 460.
constexpr int gridWidth = (columns - 1) * columnPitch + ContentTile::width;
constexpr int toolbarHeight = 28;

/** Once the downloaded content has been deleted, the library stays empty until the next start. */
juce::String getEmptyLibraryAdvice(eDCType kind, bool hasBackend)
{
    if (!findItemFolders(getFactoryContentFolder(kind)).isEmpty())
        return "Those that came with the product return when it starts again.";

    return hasBackend ? "Sign in and synchronise to download some." : "None came with this installation.";
}

// Returns what the box really shows: a stored number that the menu lacks, such as 0, becomes 1. No
// notification is sent, so showing a choice does not count as making one.
int showItemOrFirst(OXComboBox& box, int item)
{
    box.setSelectedId(box.indexOfItemId(item) >= 0 ? item : 1, juce::dontSendNotification);
    return box.getSelectedId();
}

} // namespace

// The string arrays are held by reference and must outlive the browsers. `setFavourite` is the
// library's setter for this kind of item.
struct ContentBrowser::Traits
{
    eDCType kind;
    juce::String plural;
    const juce::StringArray &filters, &orders;
    NonParameterKey filterKey, orderKey, directionKey;
    ControlTag filterTag, orderTag, directionTag;
    void (VeridomeDCLoader::*setFavourite)(juce::int64, bool);
};

// Both sets are static, so the reference that a browser keeps stays valid. A kind other than
// Spaces gets the headphones set.
const ContentBrowser::Traits& ContentBrowser::getTraits(eDCType kind)
{
    static const Traits spaces{eDCType::Spaces,
                               "spaces",
                               SpaceFilterChoices,
                               SpaceSortChoices,
                               kSelectedSpacesFilter,
                               kSelectedSpacesOrder,
                               kSelectedSpacesOrderDirection,
                               ControlTag::spacesFilter,
                               ControlTag::spacesOrder,
                               ControlTag::spacesDirection,
                               &VeridomeDCLoader::setFavouriteSpace};
    static const Traits headphones{eDCType::Headphones,
                                   "headphones",
                                   HeadphoneFilterChoices,
                                   HeadphoneSortChoices,
                                   kSelectedHeadphonesFilter,
                                   kSelectedHeadphonesOrder,
                                   kSelectedHeadphonesOrderDirection,
                                   ControlTag::headphonesFilter,
                                   ControlTag::headphonesOrder,
                                   ControlTag::headphonesDirection,
                                   &VeridomeDCLoader::setFavouriteHeadphones};
    return kind == eDCType::Spaces ? spaces : headphones;
}

ContentBrowser::ContentBrowser(const ViewContext& viewContext, eDCType kind)
    : context(viewContext), traits(getTraits(kind)),
      filter(traits.filterTag, nullptr, context.getImage("VERIDOME_menu_png"), 1),
      order(traits.orderTag, nullptr, context.getImage("VERIDOME_menu_png"), 1),
      direction(traits.directionTag, context.getImage("VERIDOME_sort_svg"))
{
    // Item IDs count from 1, which is what the numbers in BrowserChoices rely on.
    filter.addItemList(traits.filters, 1);
    order.addItemList(traits.orders, 1);
    context.addControl(*this, filter, "Filter", "Choose which " + traits.plural + " are listed");
    context.addControl(*this, order, "Sort", "Choose the order of the " + traits.plural);
    context.addControl(*this, direction, "Sort direction", "Reverse the order");

    // False leaves ownership of the grid with this object, where it is a plain member.
    viewport.setViewedComponent(&grid, false);
    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(8);
    viewport.setWantsKeyboardFocus(false);
    addAndMakeVisible(viewport);
}

void ContentBrowser::refresh()
{
    const auto selectedId = context.getSelected(kSelectedEnvironment);
    // The flag is cleared before the items are fetched, so that the list below already holds the
    // updated record.
    context.getLibrary().clearNewFlag(traits.kind, selectedId);

    auto items = getBrowserItems(context.getLibrary(), traits.kind);
    numInLibrary = static_cast<int>(items.size());
    // The advice is worked out here rather than in paint(), because it searches folders on disk.
    if (numInLibrary == 0)
        emptyLibraryAdvice = getEmptyLibraryAdvice(traits.kind, SessionState::read(context.processor).hasBackend);

    const auto choices = showStoredChoices();
    // Another filter or order makes the old scroll position meaningless. The jump to the top comes
    // before showItems(), which may then scroll on to a new selection.
    if (std::exchange(shownChoices, choices) != choices)
        viewport.setViewPosition(0, 0);

    showItems(arrangeItems(std::move(items), choices), selectedId);
    repaint();
}

BrowserChoices ContentBrowser::showStoredChoices()
{
    const auto& processor = context.processor;
    direction.setToggleState(processor.getNonParamValue(traits.directionKey), juce::dontSendNotification);
    return {showItemOrFirst(filter, processor.getNonParamValue(traits.filterKey)),
            showItemOrFirst(order, processor.getNonParamValue(traits.orderKey)), direction.getToggleState()};
}

void ContentBrowser::showItems(const std::vector<BrowserItem>& items, juce::int64 selectedId)
{
    numShown = static_cast<int>(items.size());
    while (tiles.size() < numShown)
        addTile();
    // The row count is rounded up: 7 items give (7 + 2) / 3 = 3 rows, 336 pixels high. No items
    // give a height of 0.
    grid.setSize(gridWidth, (numShown + columns - 1) / columns * rowPitch);

    // Only a change of selection scrolls the grid, so later refreshes leave the user's position
    // alone. The new ID is remembered even if its item is filtered out, and then a later change of
    // filter does not scroll to it.
    const auto selectionIsNew = std::exchange(shownSelection, selectedId) != selectedId;
    // The loop covers the spare tiles too, since those beyond the last item have to be hidden.
    for (int index = 0; index < tiles.size(); ++index)
    {
        auto& tile = *tiles[index];
        tile.setVisible(index < numShown);
        if (index >= numShown)
            continue;

        tile.show(items[index], items[index]->ID == selectedId && items[index]->isPlayable());
        if (selectionIsNew && tile.getToggleState())
            scrollTo(tile);
    }
}

// A tile keeps its place for good and only its item changes. Index 4 lands in column 1 of row 1,
// at (156, 112).
void ContentBrowser::addTile()
{
    const auto index = tiles.size();
    auto* tile = tiles.add(std::make_unique<ContentTile>(context, traits.kind));
    tile->setTopLeftPosition(index % columns * columnPitch, index / columns * rowPitch);
    tile->onReachedByKeyboard = [this, tile] { scrollTo(*tile); };
    // The item is looked up at the time of the click, as the tile may have shown several by then.
    // The refresh can hide this very tile, for example when its star is removed under the
    // favourites filter.
    tile->onFavouriteChanged = [this, tile](bool isFavourite)
    {
        (context.getLibrary().*traits.setFavourite)(tile->getItem()->ID, isFavourite);
        refresh();
    };
    grid.addChildComponent(tile);
}

// Scrolls no further than needed. With a viewport 300 high and a tile from 448 to 556, the
// position may lie between 256 and 448: 0 becomes 256, 600 becomes 448 and 300 stays. If the
// viewport is lower than a tile, the minimum makes both limits the tile's top, which keeps the
// range valid for std::clamp.
void ContentBrowser::scrollTo(const ContentTile& tile)
{
    const auto lowestTop = std::min(tile.getY(), tile.getBottom() - viewport.getHeight());
    viewport.setViewPosition(0, std::clamp(viewport.getViewPositionY(), lowestTop, tile.getY()));
}

void ContentBrowser::refreshProgress()
{
    for (int index = 0; index < numShown; ++index)
        tiles[index]->refreshProgress();
}

void ContentBrowser::paint(juce::Graphics& g)
{
    drawOXImage(g, context.getImage("VERIDOME_filter_svg").get(),
                juce::Rectangle(15, 15).withCentre({8, toolbarHeight / 2}));

    g.setColour(Palette::greyedText);
    g.setFont(Fonts::regular());
    g.drawText("Sort by", order.getBounds().withX(0).withRight(order.getX() - 8), juce::Justification::centredRight);

    // An empty library is tested first, because it also leaves nothing shown and would otherwise
    // be blamed on the filter.
    if (numInLibrary == 0)
        drawEmptyNote(g, viewport.getBounds(), "No " + traits.plural + " are installed", emptyLibraryAdvice);
    else if (numShown == 0 && shownChoices.filter == BrowserChoices::favourites)
        drawEmptyNote(g, viewport.getBounds(), "No favourites yet", "Click the star on a tile to keep it here.");
    else if (numShown == 0)
        drawEmptyNote(g, viewport.getBounds(), "No " + traits.plural + " match this filter",
                      "Choose " + traits.filters[0].quoted() + " to see them all.");
}

void ContentBrowser::resized()
{
    auto area = getLocalBounds();
    auto toolbar = area.removeFromTop(toolbarHeight).withWidth(gridWidth);
    // The menus line up with the grid: the filter ends with the first column at 148, and the order
    // menu starts with the third at 460 - 24 - 124 = 312. The 24 pixels left of the filter hold
    // the icon that paint() draws.
    filter.setBounds(toolbar.removeFromLeft(ContentTile::width).withTrimmedLeft(24));
    direction.setCentrePosition(toolbar.removeFromRight(24).getCentre().translated(2, 0));
    order.setBounds(toolbar.removeFromRight(ContentTile::width - 24));
    viewport.setBounds(area.withTrimmedTop(12));
}

} // namespace ostrel
