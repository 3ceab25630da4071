/*
 * Ties each kind of content to its folder in the user's and the factory's tree through one table,
 * and lists, filters and deletes the item folders there. The path functions look the kind up and
 * append its name to a root. Only the user's kind folder is created on the way, since new items go
 * there. The listing functions build on findChildren, so they share its order and its tolerance of
 * a missing folder.
 */
#include "content/files/ContentLocations.h"

#include "constants/FileNames.h"
#include "content/files/StagingFolder.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{
namespace names = ContentFolderAndFileNames;

struct KindFolder
{
    eDCType kind;
    const char* name;
    // Where this is false, the factory lookup falls back on the folder of compensations.
    bool isInFactoryTree;
};

constexpr KindFolder kindFolders[] = {
    {eDCType::Spaces, names::spacesFolder, true},
    {eDCType::Headphones, names::headphonesFolder, true},
    {eDCType::Compensations, names::compensationsFolder, true},
    {eDCType::BinauralProfiles, names::binauralProfilesFolder, true},
    {eDCType::News, names::newsFolder, false},
    {eDCType::Settings, names::settingsFolder, false},
    {eDCType::Ads, names::adsFolder, false},
};

const KindFolder* findKindFolder(eDCType kind)
{
    const auto* found = std::ranges::find(kindFolders, kind, &KindFolder::kind);
    return found != std::end(kindFolders) ? found : nullptr;
}
} // namespace

juce::File getUserContentFolder(eDCType kind)
{
    const auto* kindFolder = findKindFolder(kind);
    const auto folder = kindFolder != nullptr ? getChildOrNothing(getUserRootFolder(), kindFolder->name) : juce::File();

    if (folder != juce::File())
        folder.createDirectory();

    return folder;
}

juce::File getFactoryContentFolder(eDCType kind)
{
    const auto* kindFolder = findKindFolder(kind);
    const bool hasOwnFolder = kindFolder != nullptr && kindFolder->isInFactoryTree;
    // News has a row but no factory folder, and None has no row; both end up at the compensations.
    return getChildOrNothing(getFactoryRootFolder(), hasOwnFolder ? kindFolder->name : names::compensationsFolder);
}

juce::File getFavouritesFile(eDCType kind)
{
    return getChildOrNothing(getChildOrNothing(getUserRootFolder(), names::favouritesFolder),
                             kind == eDCType::Spaces ? names::favouriteSpaces : names::favouriteHeadphones);
}

juce::Array<juce::File> findChildren(const juce::File& folder, int whatToLookFor, const juce::String& pattern)
{
    // Asked for the children of an empty file, the framework lists the root of the disk.
    auto children =
        folder.isDirectory() ? folder.findChildFiles(whatToLookFor, false, pattern) : juce::Array<juce::File>();
    // The disk lists in no dependable order, yet StoredItems::findPlayable takes the first match,
    // so the order has to be fixed here.
    children.sort();
    return children;
}

juce::Array<juce::File> findItemFolders(const juce::File& kindFolder)
{
    auto folders = findChildren(kindFolder, juce::File::findDirectories);
    // Staging and set-aside folders lie among the items; left in, a half-built item could be
    // loaded or cleaned away.
    folders.removeIf(StagingFolder::isWorkFolder);
    return folders;
}

void deleteItemFolder(const juce::File& itemFolder)
{
    if (!itemFolder.deleteRecursively())
        itemFolder.moveToTrash();
}

void deleteEmptyItemFolders(const juce::File& kindFolder)
{
    for (const auto& folder : findItemFolders(kindFolder))
        if (folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles) == 0)
            deleteItemFolder(folder);
}

void cleanUserContentFolders(bool mainKinds, eDCType kind)
{
    // The two conditions are independent: true with Compensations cleans four kinds, false with
    // Spaces cleans none.
    if (mainKinds)
        for (const auto mainKind : {eDCType::Spaces, eDCType::Headphones, eDCType::BinauralProfiles})
            deleteEmptyItemFolders(getUserContentFolder(mainKind));

    if (kind == eDCType::Compensations)
        deleteEmptyItemFolders(getUserContentFolder(kind));
}
} // namespace ostrel
