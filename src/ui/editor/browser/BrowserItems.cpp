/*
 * Brings the library's spaces and headphone emulations into one list type, so that a single
 * browser can show either. A refresh takes the whole list of one kind, then has it filtered and
 * sorted by the numbers of the two menus. Nothing is kept between calls. Download progress is
 * looked up separately by ID, so that a tile can poll it without a new list.
 */
#include "ui/editor/browser/BrowserItems.h"

#include "content/VeridomeDCLoader.h"
#include "content/VeridomeDCParserDownloader.h"
#include "processor/VeridomeAudioProcessor.h"
#include "session/ContentStatusHandler.h"
#include "ui/widgets/look/DisplayText.h"

namespace ostrel
{
namespace
{

constexpr int numCategoryFlags = 4;

// The result points at the description inside the record but shares ownership of the whole record,
// which therefore lives as long as the item does. Null is caught first, because the address of a
// member is taken.
BrowserItem toItem(const std::shared_ptr<const HeadphonesData>& headphones)
{
    return headphones != nullptr ? BrowserItem(headphones, &headphones->description) : nullptr;
}

bool passes(const ListedItemDescription& item, int filter)
{
    if (filter == BrowserChoices::favourites)
        return item.isFavourite;

    if (filter < BrowserChoices::firstCategory || filter >= BrowserChoices::firstCategory + numCategoryFlags)
        return true;

    // Filter 5 tests bit 2: a category of 6 (4 + 2) passes, one of 3 (2 + 1) does not.
    return (item.Category & (1 << (filter - BrowserChoices::firstCategory))) != 0;
}

// Equal types or names fall through to the sort number and then the ID, so items with different
// IDs have a definite order.
bool comesBefore(const ListedItemDescription& a, const ListedItemDescription& b, int order)
{
    if (order == BrowserChoices::byType && a.Category != b.Category)
        return a.Category < b.Category;

    if (order == BrowserChoices::byName)
        if (const auto byName =
                applyDisplayNameReplacements(a.Name).compareNatural(applyDisplayNameReplacements(b.Name)))
            return byName < 0;

    return std::tie(a.Sort, a.ID) < std::tie(b.Sort, b.ID);
}

} // namespace

std::vector<BrowserItem> getBrowserItems(const VeridomeDCLoader& library, eDCType kind)
{
    std::vector<BrowserItem> items;
    if (kind == eDCType::Spaces)
        for (const auto& [id, space] : library.getAllSpaces())
            items.push_back(space);
    else
        for (const auto& [id, headphones] : library.getAllHeadphones())
            items.push_back(toItem(headphones));
    return items;
}

BrowserItem findBrowserItem(const VeridomeDCLoader& library, eDCType kind, juce::int64 id)
{
    return kind == eDCType::Spaces ? library.getSpace(id) : toItem(library.getHeadphones(id));
}

// The casts are unchecked, so `kind` must be the one the item was listed under.
ContentDescription toContentDescription(eDCType kind, const ListedItemDescription& item)
{
    if (kind == eDCType::Spaces)
        return static_cast<const SpaceContentDescription&>(item);
    return static_cast<const HeadphonesContentDescription&>(item);
}

std::vector<BrowserItem> arrangeItems(std::vector<BrowserItem> items, BrowserChoices choices)
{
    std::erase_if(items, [&](const auto& item) { return !passes(*item, choices.filter); });
    std::ranges::stable_sort(items, [&](const auto& a, const auto& b) { return comesBefore(*a, *b, choices.order); });
    // Reversing after the sort turns the tie-breakers round as well.
    if (choices.descending)
        std::ranges::reverse(items);
    return items;
}

std::optional<float> getDownloadProgress(const VeridomeAudioProcessor& processor, juce::int64 id)
{
    // In this order, a download that passes from the session to the downloader is seen in one of the two.
    const auto isStarting = processor.getContentStatusHandler().isDownloadStarting(id);
    const auto running = processor.getDownloader().getDownloadProgress();

    if (const auto found = running.find(id); found != running.end())
        return found->second;
    return isStarting ? std::optional(0.0f) : std::nullopt;
}

} // namespace ostrel
