#pragma once

#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"

#include <vector>

namespace ostrel
{
/** What the two trees hold of one space or headphone emulation, going by the IDs in the folders' names. */
template <typename Record>
struct StoredItems
{
    StoredItems(eDCType kind, juce::int64 id)
        : ofUser(read(getUserContentFolder(kind), id)), ofFactory(read(getFactoryContentFolder(kind), id))
    {}

    /** The playable item that the library would load, or null. */
    const Record* findPlayable() const
    {
        for (const auto* records : {&ofUser, &ofFactory})
            if (const auto found = std::ranges::find_if(*records, &Record::isPlayable); found != records->end())
                return &*found;

        return nullptr;
    }

    std::vector<Record> ofUser, ofFactory;

private:
    static std::vector<Record> read(const juce::File& kindFolder, juce::int64 id)
    {
        std::vector<Record> records;

        for (const auto& folder : findFoldersOfItem(kindFolder, id))
            if (auto record = loadDescription<Record>(folder))
                records.push_back(std::move(*record));

        return records;
    }
};
} // namespace ostrel
