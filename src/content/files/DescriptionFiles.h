#pragma once

#include "content/records/ContentDescription.h"

#include <optional>

// The description files in item folders: enciphered for spaces, plain for every other kind. Any thread.
namespace ostrel
{
/** Entries of a space's `PlaybackSystemsJSONs`: the factory's spaces have up to 2, the backend's 1. A description with
    more is refused, since each entry is a system to load under the lock of the user's tree. */
inline constexpr int maxPlaybackSystemsOfASpace = 64;

/** The description file of an item folder, which need not exist. */
juce::File getDescriptionFile(const juce::File& itemFolder);

/** The file's object or array; none if it is missing, or cannot be deciphered or parsed. */
std::optional<juce::var> readJsonFile(const juce::File& file, bool enciphered = false);

/** Replaces the file as a whole. */
bool writeJsonFile(const juce::File& file, const juce::var& value, bool enciphered = false);

/** Whether the description of this kind of record is stored enciphered. */
template <typename Record>
inline constexpr bool isEnciphered = std::is_same_v<Record, SpaceContentDescription>;

/** The record in an item folder, with `folder` set; none if the file is unreadable. */
template <typename Record>
std::optional<Record> loadDescription(const juce::File& itemFolder)
{
    const auto value = readJsonFile(getDescriptionFile(itemFolder), isEnciphered<Record>);

    if (!value)
        return std::nullopt;

    auto record = Record::fromVar(*value);
    record.folder = itemFolder;
    return record;
}

/** A space comes with the playback systems that it lists, each file read once however often it is named. One whose
    file is unreadable is logged and left out; a file name that leads out of the folder, more than
    maxPlaybackSystemsOfASpace entries, or an allocation that fails spoil the space. */
template <>
std::optional<SpaceContentDescription> loadDescription(const juce::File& itemFolder);

/** Rewrites a stored description with its keys sorted, without the backend's reply, and with the `Sort` and `Category`
    of `item`. A file that is unreadable or holds a null stays as it is. */
void writeItemDescription(const juce::File& file, const ListedItemDescription& item, bool enciphered);

/** The folders in a kind's folder whose names begin with this ID. */
juce::Array<juce::File> findFoldersOfItem(const juce::File& kindFolder, juce::int64 id);

/** Deletes the other folders of the item in `current` that hold a version below `version`, or no description. */
template <typename Record>
void removeOutdatedVersions(const juce::File& current, juce::int64 id, juce::int64 version)
{
    for (const auto& folder : findFoldersOfItem(current.getParentDirectory(), id))
    {
        if (folder == current)
            continue;

        if (const auto stored = loadDescription<Record>(folder); !stored || stored->Version < version)
            folder.deleteRecursively();
    }
}
} // namespace ostrel
