/*
 * Compares the backend's list for one kind with what is stored and works out what has to change.
 * For a listed preview, updateItem refreshes the stored record, fetches the pictures of a new
 * preview or asks for the full package. The findings gather in outcome, which update moves out to
 * its caller. Packages are not downloaded here, just entered in itemsToFetch.
 */
#include "content/download/PreviewUpdater.h"

#include "constants/FileNames.h"
#include "content/download/Downloader.h"
#include "content/download/StoredItems.h"
#include "content/files/StagingFolder.h"
#include "content/files/UserTreeLock.h"
#include "storage/Locations.h"

namespace ostrel
{
template <typename Record>
PreviewsUpdate PreviewUpdater<Record>::update(eDCType kind, const std::vector<Record>& listed,
                                              const StopCheck& shouldStop)
{
    PreviewUpdater updater(kind, shouldStop);

    for (const auto& item : listed)
    {
        // Even when stopped: what this list lacks gets deleted.
        updater.outcome.listedIds.add(item.ID);

        if (item.isPreview() && !shouldStop())
            updater.updateItem(item);
    }

    return std::move(updater.outcome);
}

template <typename Record>
void PreviewUpdater<Record>::updateItem(const Record& item)
{
    const StoredItems<Record> stored(kind, item.ID);
    const auto target = getChildOrNothing(getUserContentFolder(kind), item.getFolderName());

    // Considers the user's records of exactly the listed version. std::invoke lets the test be a
    // member function or a lambda.
    const auto findCurrent = [&](const auto& isWanted) -> const Record*
    {
        for (const auto& record : stored.ofUser)
            if (record.Version == item.Version && std::invoke(isWanted, record))
                return &record;

        return nullptr;
    };

    // Say version 3 is listed and one playable version is stored. The user's own 3 gets its sort
    // updated, the user's 2 or 4 leads to a download request, and a factory 4 to nothing.
    if (const auto* installed = findCurrent(&Record::isPlayable))
    {
        updateSort(*installed, item);
    }
    else if (const auto* playable = stored.findPlayable())
    {
        // The factory's may be ahead of the backend; the user's follows it either way.
        if (playable->Version < item.Version || playable->folder.isAChildOf(getUserContentFolder(kind)))
            askForDownload(item);
    }
    else
    {
        const auto* preview = findCurrent([&target](const Record& record) { return record.folder == target; });

        if (preview != nullptr)
            updateSort(*preview, item);

        // A stored preview is not fetched again. If fetching a new one fails, no download is
        // requested either, even with autoDownload set.
        if ((preview != nullptr || fetchPreview(item, target)) && item.autoDownload)
            askForDownload(item);
    }
}

template <typename Record>
void PreviewUpdater<Record>::updateSort(const Record& stored, const Record& item)
{
    const UserTreeLock lock;

    // Only a crash between a swap and its clearing up leaves any.
    removeOutdatedVersions<Record>(stored.folder, item.ID, item.Version);

    if (stored.Sort == item.Sort)
        return;

    writeItemDescription(getDescriptionFile(stored.folder), item, isEnciphered<Record>);
    outcome.changedFolders.add(stored.folder);
}

template <typename Record>
bool PreviewUpdater<Record>::fetchPreview(Record item, const juce::File& target)
{
    const StagingFolder staging(getUserContentFolder(kind));
    const auto prepared = staging.getChild("preview");

    // The exchange hands the link to the download and leaves the local file name in item, which is
    // a copy. The description must therefore be written after both fetches, when its picture
    // fields hold names instead of links.
    const auto fetch = [&](juce::String& picture, const char* name)
    { return downloadFileSync(prepared, std::exchange(picture, name), name, shouldStop); };

    if (!staging.isValid() || !fetch(item.TileImage, ContentFolderAndFileNames::tileImage)
        || !fetch(item.PreviewDialogImage, ContentFolderAndFileNames::previewImage)
        || !writeJsonFile(getDescriptionFile(prepared), item.toVar(), isEnciphered<Record>))
        return false;

    // Taken after the pictures have arrived, so that it is not held during a transfer.
    const UserTreeLock lock;

    // Another instance may have installed the item while the pictures were on their way.
    if (StoredItems<Record>(kind, item.ID).findPlayable() != nullptr || !staging.swapIn(prepared, target, lock))
        return false;

    // The bound is the largest possible version, not the item's own as in updateSort, so that a
    // stored version above the listed one does not escape it.
    removeOutdatedVersions<Record>(target, item.ID, std::numeric_limits<juce::int64>::max());
    outcome.changedFolders.add(target);
    return true;
}

template <typename Record>
void PreviewUpdater<Record>::askForDownload(const Record& item)
{
    // try_emplace keeps the first item entered for a Sort value.
    outcome.itemsToFetch.try_emplace(item.Sort, PreviewsUpdate::Item{item.ID, item});
}

// The template's bodies are in this source, so each further record type needs a line here.
template class PreviewUpdater<SpaceContentDescription>;
template class PreviewUpdater<HeadphonesContentDescription>;
} // namespace ostrel
