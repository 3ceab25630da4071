/*
 * Replaces a folder of the user tree by renaming, so that a crash leaves either the old or the new
 * one to be recovered. The successor is built in a hidden staging folder; swapIn then renames the
 * target to a set-aside name and the successor to the target's. A set-aside folder that is still
 * there later marks an interrupted swap, which the next swapIn or recover settles. Both require
 * the caller to hold the UserTreeLock.
 */
#include "content/files/StagingFolder.h"

#include "content/files/ContentLocations.h"
#include "storage/FileName.h"
#include "storage/Locations.h"

#include <filesystem>

namespace ostrel
{
namespace
{
constexpr auto stagingPrefix = ".staging-";
constexpr auto setAsidePrefix = ".previous-";
constexpr double abandonedAfterDays = 1.0;

/** Unlike the framework's move, this neither deletes the target first nor falls back on copying. */
bool rename(const juce::File& source, const juce::File& target)
{
    std::error_code error;
    std::filesystem::rename(toPath(source), toPath(target), error);
    return !error;
}

juce::File getSetAsideFolder(const juce::File& target)
{
    // For a target "12" this is ".previous-12" beside it, so the name alone tells recover where
    // the folder belongs.
    return target.getSiblingFile(setAsidePrefix + target.getFileName());
}

/** The folder may have been made anew, empty, by whoever looked for it meanwhile; only then does deleteFile work. */
void settleInterruptedSwap(const juce::File& target, const UserTreeLock&)
{
    const auto setAside = getSetAsideFolder(target);

    if (!setAside.exists())
        return;

    // Deleting succeeds if the target is missing or empty: the successor never arrived, and the
    // old folder returns. It fails if the target has contents: the successor is in place, and the
    // old folder is surplus.
    if (target.deleteFile())
        rename(setAside, target);
    else
        setAside.deleteRecursively();
}
} // namespace

StagingFolder::StagingFolder(const juce::File& parent)
{
    const auto candidate = getChildOrNothing(parent, stagingPrefix + juce::Uuid().toString());

    if (candidate == juce::File() || candidate.createDirectory().failed())
        return;

    // Not every file system has permissions.
    std::error_code ignored;
    std::filesystem::permissions(toPath(candidate), std::filesystem::perms::owner_all, ignored);
    // Set only once the folder exists, so the destructor deletes nothing that was not made here.
    folder = candidate;
}

StagingFolder::~StagingFolder()
{
    if (isValid())
        folder.deleteRecursively();
}

juce::File StagingFolder::getChild(const juce::String& name) const
{
    return getChildOrNothing(folder, name);
}

bool StagingFolder::swapIn(const juce::File& prepared, const juce::File& target, const UserTreeLock& lock) const
{
    // A leftover under the set-aside name would block the rename below, so it is dealt with first.
    settleInterruptedSwap(target, lock);
    const auto setAside = getSetAsideFolder(target);

    if (target.exists() && !rename(target, setAside))
        return false;

    if (!rename(prepared, target))
    {
        // Puts the old folder back; if there was no target before, there is nothing to rename and
        // the error is ignored.
        rename(setAside, target);
        return false;
    }

    // The old files go with the staging folder, when the lock is free again.
    rename(setAside, getChild(setAside.getFileName()));
    return true;
}

void StagingFolder::recover(const juce::File& parent, const UserTreeLock& lock)
{
    for (const auto& child : findChildren(parent, juce::File::findDirectories, ".*"))
    {
        const auto name = child.getFileName();
        // Age matters for staging folders only, because another instance may be building in one
        // without the lock.
        const auto age = juce::Time::getCurrentTime() - child.getLastModificationTime();
        const auto targetName = name.fromFirstOccurrenceOf(setAsidePrefix, false, false);

        if (name.startsWith(setAsidePrefix) && isPlainFileName(targetName))
            settleInterruptedSwap(parent.getChildFile(targetName), lock);
        else if (name.startsWith(stagingPrefix) && age.inDays() > abandonedAfterDays)
            child.deleteRecursively();
    }
}

bool StagingFolder::isWorkFolder(const juce::File& folder)
{
    return folder.getFileName().startsWith(stagingPrefix) || folder.getFileName().startsWith(setAsidePrefix);
}
} // namespace ostrel
