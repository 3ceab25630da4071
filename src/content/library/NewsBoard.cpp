/*
 * Holds at most one news item in memory and updates its file. Methods that touch the disk take the
 * user tree lock first and the mutex last, just for the change in memory, so get() does not wait
 * for file work.
 */
#include "content/library/NewsBoard.h"

#include "constants/FileNames.h"
#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "content/files/UserTreeLock.h"
#include "content/records/ItemNames.h"
#include "images/MRImagesContainer.h"
#include "storage/Locations.h"

namespace ostrel
{
void NewsBoard::reload(MRImagesContainer& images)
{
    const UserTreeLock treeLock;
    const auto folder = getUserContentFolder(eDCType::News);
    std::optional<NewsDescription> stored;

    // If nothing can be read, `stored` stays empty and the assignment below drops the item held so
    // far.
    if (const auto value = readJsonFile(findChildren(folder, juce::File::findFiles, "*.json").getFirst()))
    {
        images.loadImagesFromFolder(folder);
        stored = NewsDescription::fromVar(*value);
        stored->ImgName = findPictureKey(folder, stored->ImgName).value_or(juce::String());
    }

    const std::scoped_lock lock(mutex);
    item = std::move(stored);
}

std::optional<NewsDescription> NewsBoard::get() const
{
    const std::scoped_lock lock(mutex);
    return item;
}

void NewsBoard::markRead()
{
    const UserTreeLock treeLock;

    if (const auto value = readJsonFile(getNewsFile()))
    {
        // Starts from the file's own content, not from `item`, whose picture name reload() has
        // replaced with a key.
        auto stored = NewsDescription::fromVar(*value);
        stored.WasRead = true;
        writeJsonFile(getNewsFile(), stored.toVar());
    }

    const std::scoped_lock lock(mutex);

    if (item)
        item->WasRead = true;
}

void NewsBoard::clear()
{
    // The file stays, so a later reload() can bring the item back.
    const std::scoped_lock lock(mutex);
    item.reset();
}

juce::File NewsBoard::getNewsFile()
{
    return getChildOrNothing(getUserContentFolder(eDCType::News), ContentFolderAndFileNames::news);
}
} // namespace ostrel
