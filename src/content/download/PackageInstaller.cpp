/*
 * Unpacks a package into a staging folder, gives it a description based on the backend's record,
 * reads it back for checking and swaps it into the user tree. installDownloadedItem picks the path
 * by the record's type: installItem for a single item, installBundle for a whole set of
 * compensations. Unpacking and checking the package come before the UserTreeLock is taken. A
 * return on failure leaves success as it was, which is false in a new result.
 */
#include "content/download/PackageInstaller.h"

#include "constants/FileNames.h"
#include "content/download/Archive.h"
#include "content/download/StoredItems.h"
#include "content/files/UserTreeLock.h"
#include "content/library/CompensationsBundleFile.h"
#include "content/library/ItemFolders.h"
#include "content/library/RenderBlockCache.h"
#include "dsp/render/RenderBlock.h"
#include "images/ImageFiles.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{
namespace names = ContentFolderAndFileNames;

juce::Array<juce::File> findFilesBelow(const juce::File& folder, const juce::String& pattern)
{
    return folder.findChildFiles(juce::File::findFiles, true, pattern);
}

// Giving the unpacked description its stored form.

bool prepareDescription(const SpaceContentDescription& listed, const juce::File& folder)
{
    // The listed record goes into the unpacked file, the outcome is read back as JSON, and that is
    // written again in the form that isEnciphered selects. If it cannot be read back, the item is
    // refused.
    const auto file = getDescriptionFile(folder);
    writeItemDescription(file, listed, false);
    const auto merged = readJsonFile(file);

    for (const auto& leftover : findFilesBelow(folder, "*Speakers.json"))
        leftover.deleteFile();

    return merged && writeJsonFile(file, *merged, isEnciphered<SpaceContentDescription>);
}

bool prepareDescription(const HeadphonesContentDescription& listed, const juce::File& folder)
{
    writeItemDescription(getDescriptionFile(folder), listed, false);
    return true;
}

bool prepareDescription(const HeadphoneCompensationDescription& listed, const juce::File& folder)
{
    return writeJsonFile(getDescriptionFile(folder), listed.toVar());
}

bool prepareDescription(BinauralProfileDescription listed, const juce::File& folder)
{
    // The parameter is a copy, so the link can be dropped from what is stored while the caller's
    // record keeps it.
    listed.zipFileLink.clear();
    return writeJsonFile(getDescriptionFile(folder), listed.toVar());
}

/** A picture that does not decode stays as it came; whether the item can do without it is for validation to say. */
void preparePictures(const juce::File& folder, const StopCheck& shouldStop)
{
    // Renamed first, so that the second search finds these as well. That search is complete before
    // its loop starts, so files that splitIntoScales adds are not split in turn.
    for (const auto& picture : findFilesBelow(folder, "*.jpeg"))
        picture.moveFileTo(picture.withFileExtension("jpg"));

    for (const auto& picture : findFilesBelow(folder, "*.jpg"))
        if (!shouldStop())
            splitIntoScales(picture);
}

// Judging an item that the library would take.

/** Every playback system has a diffuse part for some rate, and none of its render files is damaged. */
bool hasSoundRenderFiles(const SpaceContentDescription& space, const StopCheck& shouldStop)
{
    using enum RenderBlockCache::Part;

    for (const auto& [position, system] : space.playbackSystems)
    {
        bool hasDiffusePart = false;

        for (const auto& [part, rate] : {std::pair(direct, 44100), {direct, 48000}, {diffuse, 44100}, {diffuse, 48000}})
        {
            const auto file = RenderBlockCache::getFile(system, part, rate);
            const auto block = readRenderBlock(file);

            // An absent file is no reason to refuse, since not every part has to exist at both
            // rates. One that exists but cannot be read refuses the whole space, and so does a
            // stop.
            if (shouldStop() || (block == nullptr && file.exists()))
                return false;

            // A silent diffuse part does not count. A system with an audible one at 48000 alone
            // passes; a system with nothing but direct parts fails.
            hasDiffusePart = hasDiffusePart || (part == diffuse && block != nullptr && !block->isSilent());
        }

        if (!hasDiffusePart)
            return false;
    }

    return true;
}

/** The library reads a space's render files only to play it; here they count if a room that plays is at stake. */
bool isFitToInstall(const SpaceContentDescription& space, const StopCheck& shouldStop)
{
    const StoredItems<SpaceContentDescription> stored(eDCType::Spaces, space.ID);
    // Without a stored playable version, isPlayable is enough and no render file is read.
    return space.isPlayable() && (stored.findPlayable() == nullptr || hasSoundRenderFiles(space, shouldStop));
}

bool isFitToInstall(const HeadphonesData& headphones, const StopCheck&)
{
    return headphones.description.isPlayable();
}

// Serves compensations and profiles, because the overloads above are the better match for spaces
// and headphones. For these it is enough that readItemFolder could read the folder.
template <typename Entry>
bool isFitToInstall(const Entry&, const StopCheck&)
{
    return true;
}

/** A bundle replaces the whole folder of compensations, so it is staged beside that. */
juce::File getStagingParent(eDCType kind)
{
    const auto kindFolder = getUserContentFolder(kind);
    return kindFolder != juce::File() ? kindFolder : getUserRootFolder();
}
} // namespace

PackageInstaller::PackageInstaller(eDCType type, ContentDescription record)
    : kind(type), description(std::move(record)), staging(getStagingParent(type))
{}

juce::File PackageInstaller::getArchiveFile() const
{
    return staging.getChild("package.zip");
}

void PackageInstaller::installDownloadedItem(DownloadResult& result, const StopCheck& shouldStop) const
{
    const auto unpacked = unpackArchive(getArchiveFile(), staging.getChild("unzip"), shouldStop);
    getArchiveFile().deleteFile();

    // The alternatives of ContentDescription have to stand in the order of eDCType's values,
    // because the index is compared with the kind. Past this check, the record's type and the
    // folder chosen by kind belong together.
    if (!unpacked || description.index() != static_cast<size_t>(kind))
        return;

    if (const auto* space = std::get_if<SpaceContentDescription>(&description))
        installItem<SpaceContentDescription>(*space, *unpacked, result, shouldStop);
    else if (const auto* headphones = std::get_if<HeadphonesContentDescription>(&description))
        installItem<HeadphonesData>(*headphones, *unpacked, result, shouldStop);
    else if (const auto* compensation = std::get_if<HeadphoneCompensationDescription>(&description))
        installItem<HeadphoneCompensationData>(*compensation, *unpacked, result, shouldStop);
    else if (const auto* profile = std::get_if<BinauralProfileDescription>(&description))
        installItem<BinauralProfileData>(*profile, *unpacked, result, shouldStop);
    else if (const auto* bundle = std::get_if<HeadphoneCompensationBundleDescription>(&description))
        installBundle(*bundle, *unpacked, result);
}

// Entry is what gets read from the folder and Record is what the backend lists; for headphones and
// compensations, for instance, they are different types. describe leads from an entry to the
// description that holds its ID.
template <typename Entry, typename Record>
void PackageInstaller::installItem(const Record& record, const juce::File& unpacked, DownloadResult& result,
                                   const StopCheck& shouldStop) const
{
    if (!prepareDescription(record, unpacked))
        return;

    preparePictures(unpacked, shouldStop);
    // Read after the description and pictures have been given their stored form, so that the
    // checks judge what would be installed. The stop is asked about once more at the end, as the
    // last chance before the user tree changes.
    const auto entry = readItemFolder<Entry>(unpacked);

    if (!entry || describe(*entry).ID != record.ID || !isFitToInstall(*entry, shouldStop) || shouldStop())
        return;

    const auto target = getUserContentFolder(kind).getChildFile(record.getFolderName());
    const UserTreeLock lock;

    if (!staging.swapIn(unpacked, target, lock))
        return;

    // Old versions go after the swap, so a swap that fails does not cost the user the version in
    // place.
    removeOutdatedVersions<Record>(target, record.ID, record.Version);
    result.success = true;
    result.installedPath = target;
}

void PackageInstaller::installBundle(HeadphoneCompensationBundleDescription bundle, const juce::File& unpacked,
                                     DownloadResult& result) const
{
    const auto prepared = staging.getChild(names::compensationsFolder);
    const auto target = getUserContentFolder(eDCType::Compensations);

    bundle.zipFileLink.clear();
    readCompensationList(readJsonFile(unpacked.getChildFile(names::compensationsList)).value_or(juce::var()),
                         bundle.compensations);

    // The chain ends at the first step that fails. Reading the assembled folder back then shows
    // whether the two files make a bundle that yields compensations.
    const bool isComplete =
        prepared.createDirectory().wasOk()
        && unpacked.getChildFile(names::compensationsData).moveFileTo(prepared.getChildFile(names::compensationsData))
        && writeJsonFile(prepared.getChildFile(names::compensationsBundle), bundle.toVar());
    const auto compensations = isComplete ? readCompensationsBundle(prepared) : std::nullopt;

    const UserTreeLock lock;

    // Compared under the lock, which is kept until after the swap, so that no other holder can
    // store a bundle in between. With version 5 stored and 5 delivered, success is true,
    // bundleInstalled stays false and no path is set. That holds even for an incomplete package,
    // since nothing of it is needed.
    if (!supersedesStoredBundle(bundle))
    {
        result.success = true;
        return;
    }

    if (!compensations || compensations->empty())
        return;

    // Of the old folder, the bundle replaces its own two files and the single compensations' folders.
    for (const auto& file : findChildren(target, juce::File::findFiles))
        if (const auto copy = prepared.getChildFile(file.getFileName()); !copy.exists() && !file.copyFileTo(copy))
            return;

    if (!staging.swapIn(prepared, target, lock))
        return;

    result.success = result.bundleInstalled = true;
    result.installedPath = target;
}

bool supersedesStoredBundle(const HeadphoneCompensationBundleDescription& bundle)
{
    // Without a stored file the answer is true whatever the version. Otherwise 3 stored against 4
    // offered gives true, and 4 against 4 gives false.
    const auto file = getChildOrNothing(getUserContentFolder(eDCType::Compensations), names::compensationsBundle);
    const auto stored = HeadphoneCompensationBundleDescription::fromVar(readJsonFile(file).value_or(juce::var()));
    return !file.existsAsFile() || stored.Version < bundle.Version;
}
} // namespace ostrel
