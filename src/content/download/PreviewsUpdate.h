#pragma once

#include "content/records/ContentDescription.h"

namespace ostrel
{

/** What bringing the previews of one kind in line with the backend's listing has found. */
struct PreviewsUpdate
{
    struct Item
    {
        juce::int64 id = 0;
        ContentDescription description;
    };

    /** The folders whose description was written, for the library to load. */
    juce::Array<juce::File> changedFolders;

    /** Every listed ID, whatever became of its preview. */
    juce::Array<juce::int64> listedIds;

    /** What is to be downloaded in full, by `Sort`, the first of each: previews marked for it, and the successors of
        playable items, which keep their place until then. */
    std::map<juce::int64, Item> itemsToFetch;
};

} // namespace ostrel
