/*
 * Holds the installed spaces, headphones, compensations and profiles in memory and keeps the
 * caches of what is derived from them in step. Loading reads an item folder, puts the entry on its
 * shelf and then drops what was cached for that ID. Removal takes entries off the shelf first and
 * then deletes their folders, but only in the user tree. For playback, getRenderInputs combines a
 * room's cached blocks with the decoder of the chosen or default profile.
 */
#include "content/library/Catalogue.h"

#include "content/files/ContentLocations.h"
#include "content/files/StagingFolder.h"
#include "content/library/ItemFolders.h"
#include "dsp/render/RenderBlock.h"
#include "images/EmbeddedResources.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{
/** The profile ID that stands for the default profile, whichever that is. */
constexpr juce::int64 noProfileChosen = 0;

/** The decoder block that the program carries for 44100 or 48000 Hz, read at the first call. Any thread. */
std::shared_ptr<const RenderBlock> getBuiltInDecoder(int sampleRate)
{
    const auto read = [](const char* resourceName)
    {
        auto size = 0;
        const auto* bytes = getNamedResource(resourceName, size);
        return RenderBlock::fromBytes(bytes, static_cast<std::size_t>(size));
    };

    // Static, so each block is read once, even if several threads arrive together, and shared from
    // then on.
    static const auto at44100 = read("DEC_nh999_default_VST_44100_bin");
    static const auto at48000 = read("DEC_nh999_default_VST_48000_bin");
    return sampleRate == 44100 ? at44100 : at48000;
}

/** The factory's come first, so that the user's replace them. */
juce::Array<juce::File> findInstalledFolders(eDCType kind)
{
    auto folders = findItemFolders(getFactoryContentFolder(kind));
    folders.addArray(findItemFolders(getUserContentFolder(kind)));
    return folders;
}

template <typename Entry, typename Predicate>
ItemsById<Entry> removeItems(Shelf<Entry>& shelf, eDCType kind, Predicate shouldGo)
{
    const auto removed = shelf.removeIf(shouldGo);

    // An entry from the factory tree leaves the shelf, but its folder stays on disk.
    for (const auto& [id, entry] : removed)
        if (const auto& folder = describe(*entry).folder; folder.isAChildOf(getUserContentFolder(kind)))
            deleteItemFolder(folder);

    return removed;
}

auto isNotIn(const juce::Array<juce::int64>& ids)
{
    // Holds a reference to the array, so the predicate must not outlive the caller's list.
    return [&ids](const auto& description) { return !ids.contains(description.ID); };
}
} // namespace

void Catalogue::loadAll(const UserTreeLock& lock)
{
    using enum eDCType;
    // Recovery comes before any listing, because findItemFolders passes over set-aside folders: an
    // item whose swap was interrupted would otherwise be absent for this run.
    StagingFolder::recover(getUserRootFolder(), lock);

    for (const auto kind : {Spaces, Headphones, Compensations, BinauralProfiles})
        StagingFolder::recover(getUserContentFolder(kind), lock);

    spaces.favourites.load(lock);
    headphones.favourites.load(lock);

    for (const auto& folder : findInstalledFolders(Spaces))
        loadSpace(folder, false);

    for (const auto& folder : findInstalledFolders(BinauralProfiles))
        loadProfile(folder);

    for (const auto& folder : findInstalledFolders(Headphones))
        loadHeadphones(folder, false);

    compensationsLoader.loadNow();
}

bool Catalogue::loadSpace(const juce::File& itemFolder, bool isNew)
{
    auto space = readItemFolder<SpaceContentDescription>(itemFolder);

    if (!space)
        return false;

    // Copied now, because the space is moved away before the caches are dropped.
    const auto id = space->ID;

    // An update of the room that is playing must not change its loudspeakers.
    if (const auto old = spaces.find(id);
        old && old->isPlayable() && space->findPlaybackSystem(old->selectedPlaybackSystem))
        space->selectedPlaybackSystem = old->selectedPlaybackSystem;

    if (!spaces.add(std::move(*space), isNew))
        return false;

    // Dropped only after the new space is on the shelf; if it were done earlier, a request in
    // between could fill the caches from the old one.
    dropCachesOfSpace(id);
    return true;
}

bool Catalogue::loadHeadphones(const juce::File& itemFolder, bool isNew)
{
    auto entry = readItemFolder<HeadphonesData>(itemFolder);
    return entry && headphones.add(std::move(*entry), isNew);
}

bool Catalogue::loadCompensation(const juce::File& itemFolder)
{
    const auto entry = readItemFolder<HeadphoneCompensationData>(itemFolder);

    if (entry)
        compensations.put(*entry);

    return entry.has_value();
}

bool Catalogue::loadProfile(const juce::File& itemFolder)
{
    const auto entry = readItemFolder<BinauralProfileData>(itemFolder);

    if (!entry)
        return false;

    profiles.put(*entry);
    responses.dropProfile(entry->description.ID);

    if (entry->description.isDefaultProfile)
    {
        // The mark names the default profile, but the default profile plays the program's own decoders.
        auto standard = std::make_shared<BinauralProfileData>(
            BinauralProfileData{entry->description, getBuiltInDecoder(44100), getBuiltInDecoder(48000)});
        // The profile is built before the lock is taken, so that readers wait only for the
        // exchange of a pointer.
        const std::scoped_lock lock(defaultProfileMutex);
        defaultProfile = std::move(standard);
        // Responses kept under 0 belong to whichever profile was the default before, and dropping
        // the profile's own ID above does not reach them.
        responses.dropProfile(noProfileChosen);
    }

    return true;
}

void Catalogue::removeSpacesNotIn(const juce::Array<juce::int64>& ids)
{
    for (const auto& [id, space] : removeItems(spaces, eDCType::Spaces, isNotIn(ids)))
        dropCachesOfSpace(id);
}

void Catalogue::removeHeadphonesNotIn(const juce::Array<juce::int64>& ids)
{
    removeItems(headphones, eDCType::Headphones, isNotIn(ids));
}

void Catalogue::removeProfilesNotIn(const juce::Array<juce::int64>& ids)
{
    // The default profile stays even if the list lacks it, since ID 0 must still lead to something
    // playable.
    const auto shouldGo = [&ids](const auto& profile)
    { return !profile.isDefaultProfile && !ids.contains(profile.ID); };

    for (const auto& [id, profile] : removeItems(profiles, eDCType::BinauralProfiles, shouldGo))
        responses.dropProfile(id);
}

void Catalogue::clear()
{
    // Stopped before the shelves are emptied, as a loader still at work could fill them again. The
    // default profile is not reset here and remains available.
    compensationsLoader.stop();
    spaces.setAll({});
    headphones.setAll({});
    compensations.setAll({});
    profiles.setAll({});
    renderBlocks.clear();
    responses.clear();
}

std::shared_ptr<const BinauralProfileData> Catalogue::getDefaultProfile() const
{
    // The caller gets its own share of the profile, which stays valid when loadProfile puts
    // another in its place.
    const std::scoped_lock lock(defaultProfileMutex);
    return defaultProfile;
}

RenderInputs Catalogue::getRenderInputs(const RoomSelection& selection, double sampleRate)
{
    // Blocks are offered for these two rates only; any other gives empty inputs. The choice of
    // decoder below relies on this, taking whatever is not 44100 for 48000.
    if (sampleRate != 44100.0 && sampleRate != 48000.0)
        return {};

    const auto getPart = [&](RenderBlockCache::Part part)
    { return renderBlocks.get(selection.spaceId, selection.playbackSystemId, part, juce::roundToInt(sampleRate)); };

    RenderInputs inputs{getPart(RenderBlockCache::Part::direct), getPart(RenderBlockCache::Part::diffuse)};

    // Without a profile the decoder stays unset, while the room's two parts are still returned.
    if (const auto profile = findProfileToPlay(selection.profileId))
        inputs.decoder = sampleRate == 44100.0 ? profile->decoder44100 : profile->decoder48000;

    return inputs;
}

void Catalogue::dropCachesOfSpace(juce::int64 id)
{
    renderBlocks.dropSpace(id);
    responses.dropSpace(id);
}

std::shared_ptr<const BinauralProfileData> Catalogue::findProfileToPlay(juce::int64 id) const
{
    const auto fallback = getDefaultProfile();

    // If the default profile has ID 5, both 0 and 5 lead to the default entry with the built-in
    // decoders; looking up 5 on the shelf would give the decoders from its folder. ID 7 is looked
    // up there, and gives null if it is not installed.
    if (id != noProfileChosen && id != fallback->description.ID)
        return profiles.find(id);

    // A default profile without a name counts as none, so the caller gets null and sets no
    // decoder.
    return fallback->description.Name.isNotEmpty() ? fallback : nullptr;
}
} // namespace ostrel
