#pragma once

#include "content/library/ContentEntries.h"

#include <mutex>

namespace ostrel
{
/** The library's items of one kind. Any thread but the audio thread; the lock is never held over a file operation. */
template <typename Entry>
class Shelf
{
public:
    /** Null for an unknown ID. */
    std::shared_ptr<const Entry> find(juce::int64 id) const
    {
        const std::scoped_lock lock(mutex);
        const auto found = items.find(id);
        return found != items.end() ? found->second : nullptr;
    }

    ItemsById<Entry> getAll() const
    {
        const std::scoped_lock lock(mutex);
        return items;
    }

    void setAll(ItemsById<Entry> newItems)
    {
        const std::scoped_lock lock(mutex);
        items.swap(newItems);
    }

    /** Adds the entry, or puts it in the place of the one with its ID, if `admit(entry, thatOneOrNull)` agrees. It runs
        under the lock and may complete the entry. */
    template <typename Admit>
    bool put(Entry entry, Admit admit)
    {
        const auto id = describe(entry).ID;
        const std::scoped_lock lock(mutex);

        if (!admit(entry, items.contains(id) ? items[id].get() : nullptr))
            return false;

        items[id] = std::make_shared<const Entry>(std::move(entry));
        return true;
    }

    void put(Entry entry)
    {
        put(std::move(entry), [](const Entry&, const Entry*) { return true; });
    }

    /** Replaces the entry with this ID, if there is one, by a copy whose record `change` has seen under the lock. */
    template <typename Change>
    void modify(juce::int64 id, Change change)
    {
        const std::scoped_lock lock(mutex);

        if (const auto found = items.find(id); found != items.end())
        {
            auto copy = std::make_shared<Entry>(*found->second);
            change(describe(*copy));
            found->second = std::move(copy);
        }
    }

    /** Removes and returns the entries for whose record `shouldGo` holds. */
    template <typename Predicate>
    ItemsById<Entry> removeIf(Predicate shouldGo)
    {
        const std::scoped_lock lock(mutex);
        ItemsById<Entry> removed;

        for (auto item = items.begin(); item != items.end();)
            if (const auto current = item++; shouldGo(describe(*current->second)))
                removed.insert(items.extract(current));

        return removed;
    }

private:
    mutable std::mutex mutex;
    ItemsById<Entry> items;
};
} // namespace ostrel
