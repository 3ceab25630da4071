#pragma once

#include "content/library/Favourites.h"
#include "content/library/Shelf.h"

namespace ostrel
{
/** The shelf of spaces or of headphone emulations, whose items can be previews, new, and favourites. */
template <typename Entry>
class ListedShelf : public Shelf<Entry>
{
public:
    explicit ListedShelf(eDCType kind) : favourites(kind) {}

    /** Takes the item with its flags set, unless it is a preview and a playable item has its ID. */
    bool add(Entry entry, bool isNew)
    {
        const auto admit = [this, isNew](Entry& candidate, const Entry* predecessor)
        {
            auto& description = describe(candidate);
            description.isNew = isNew;
            description.isFavourite = favourites.contains(description.ID);
            return description.isPlayable() || predecessor == nullptr || !describe(*predecessor).isPlayable();
        };

        return this->put(std::move(entry), admit);
    }

    void setFavourite(juce::int64 id, bool on)
    {
        if (const auto entry = this->find(id))
        {
            favourites.set(id, describe(*entry).Name, on);
            this->modify(id, [&](auto& description) { description.isFavourite = favourites.contains(id); });
        }
    }

    void clearNewFlag(juce::int64 id)
    {
        this->modify(id, [](auto& description) { description.isNew = false; });
    }

    /** To be loaded before the items. */
    Favourites favourites;
};
} // namespace ostrel
