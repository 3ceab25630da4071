#pragma once

#include "constants/ContentKinds.h"
#include "content/records/ContentDescription.h"

#include <memory>
#include <optional>
#include <vector>

namespace ostrel
{

class VeridomeAudioProcessor;
class VeridomeDCLoader;

/** A space or a headphone emulation, shared with the library. A changed item is another object. */
using BrowserItem = std::shared_ptr<const ListedItemDescription>;

/** A browser's filter and order, as the item numbers of its two menus. A number that they lack acts as the first. */
struct BrowserChoices
{
    static constexpr int all = 1;
    static constexpr int favourites = 2;
    static constexpr int firstCategory = 3; ///< From here on, each filter tests the next flag of the category.

    static constexpr int byDefault = 1;
    static constexpr int byName = 2;
    static constexpr int byType = 3;

    int filter = all;
    int order = byDefault;
    bool descending = false;

    bool operator==(const BrowserChoices&) const = default;
};

/** All spaces, or all headphone emulations. */
std::vector<BrowserItem> getBrowserItems(const VeridomeDCLoader& library, eDCType kind);

/** Null if the library has no such item. */
BrowserItem findBrowserItem(const VeridomeDCLoader& library, eDCType kind, juce::int64 id);

/** The whole record of an item of this kind. */
ContentDescription toContentDescription(eDCType kind, const ListedItemDescription& item);

/** The items that pass the filter, in the chosen order. */
std::vector<BrowserItem> arrangeItems(std::vector<BrowserItem> items, BrowserChoices choices);

/** How much of an item has arrived, from 0 to 1; nothing unless its download is starting or running. */
std::optional<float> getDownloadProgress(const VeridomeAudioProcessor& processor, juce::int64 id);

} // namespace ostrel
