/*
 * Puts one front on the content library, whose state sits in Members: a catalogue with a shelf for
 * each kind of item, the image store, the room settings, the ads and the news. Content comes in
 * through loadAllContent or through the loads of one folder; for spaces and headphones these take
 * loadMutex first and UserTreeLock second, so that an item and its pictures arrive together.
 * Lookups go straight to the shelves without loadMutex and hand out shared entries.
 * registerContentImages has an effect only after loadAllContent. The audio stages get their room
 * and headphone data from the same catalogue.
 */
#include "content/VeridomeDCLoader.h"

#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "content/files/UserTreeLock.h"
#include "content/library/AdsRotation.h"
#include "content/library/Catalogue.h"
#include "content/library/NewsBoard.h"
#include "content/library/RoomSettings.h"
#include "images/ImageKeys.h"
#include "images/MRImagesContainer.h"
#include "storage/WebLink.h"

namespace ostrel
{
struct VeridomeDCLoader::Members
{
    /** Held while items and their pictures are added, so that the two agree. Loading also holds the UserTreeLock, taken
        second, or it might meet a folder that another instance is just swapping. */
    std::mutex loadMutex;
    // Set by the first loadAllContent and never reset. Like imagesRegistered, it is read and
    // written only under loadMutex.
    bool contentLoaded = false;
    bool imagesRegistered = false;

    Catalogue catalogue;
    MRImagesContainer images;
    RoomSettings roomSettings;
    AdsRotation ads;
    NewsBoard news;

    // The member pointer chooses between Catalogue::loadSpace and Catalogue::loadHeadphones, so
    // that both kinds share one order of locks and steps.
    bool loadWithImages(bool (Catalogue::*load)(const juce::File&, bool), const juce::File& itemFolder, bool isNew)
    {
        const std::scoped_lock lock(loadMutex);
        const UserTreeLock treeLock;

        if (!(catalogue.*load)(itemFolder, isNew))
            return false;

        // Comes after the catalogue has taken the item: a refused folder must add no pictures,
        // since the item that stays in its place has its own.
        images.loadImagesFromFolder(itemFolder);
        if (images.holdsDrawingsFromFolders())
            images.prepareWorker();
        return true;
    }
};

namespace
{
/** Adds the user's folders that hold more of a listed item than the shelf does: another instance has written them. */
template <typename Entry>
juce::Array<juce::File> addFoldersAheadOf(const Shelf<Entry>& shelf, eDCType kind, juce::Array<juce::File> folders,
                                          const juce::Array<juce::int64>& listedIds)
{
    // Pairs compare their first part first, so being playable outweighs any version: a playable
    // item of version 1 ranks above a preview of version 5. Between two playable items or two
    // previews, the greater version wins.
    const auto getRank = [](const ListedItemDescription& item) { return std::pair(item.isPlayable(), item.Version); };

    for (const auto& folder : findItemFolders(getUserContentFolder(kind)))
    {
        const auto stored = loadDescription<DescriptionOf<Entry>>(folder);

        // Passes over folders without a readable description, and over unlisted items, which the
        // caller would remove right after loading them.
        if (!stored || !listedIds.contains(stored->ID))
            continue;

        // An item that is missing from the shelf always counts as behind. An equal rank does not,
        // so unchanged folders are not read again. A folder that is already among the changed ones
        // is kept once, or it would be loaded twice.
        if (const auto loaded = shelf.find(stored->ID); !loaded || getRank(*stored) > getRank(describe(*loaded)))
            folders.addIfNotAlreadyThere(folder);
    }

    return folders;
}

/** Whether the pictures of any of the items are drawings. */
bool namesADrawing(const ItemsById<HeadphonesData>& headphones, const ItemsById<SpaceContentDescription>& spaces)
{
    // Only headphones have a big image to pass; spaces hand over an empty key in its place.
    const auto isDrawing = [](const ListedItemDescription& item, const juce::String& bigImage)
    { return isDrawingKey(item.TileImage) || isDrawingKey(item.PreviewDialogImage) || isDrawingKey(bigImage); };

    return std::ranges::any_of(headphones, [&](const auto& entry)
                               { return isDrawing(entry.second->description, entry.second->description.BigImage); })
           || std::ranges::any_of(spaces, [&](const auto& entry) { return isDrawing(*entry.second, {}); });
}
} // namespace

VeridomeDCLoader::VeridomeDCLoader() : members(std::make_unique<Members>()) {}

// Defined here because the header only declares Members, and the unique_ptr needs the complete
// type to delete it.
VeridomeDCLoader::~VeridomeDCLoader() = default;

void VeridomeDCLoader::loadAllContent()
{
    const std::scoped_lock lock(members->loadMutex);

    // The flag is set before the work, but under loadMutex: a second caller waits until the first
    // has finished loading, then returns at once.
    if (std::exchange(members->contentLoaded, true))
        return;

    // The temporary lock lives until the end of this statement, so the user tree is held for the
    // whole of loadAll and is free again before the ads are loaded. It is taken after loadMutex,
    // as in loadWithImages; the opposite order could deadlock with it.
    members->catalogue.loadAll(UserTreeLock());
    members->ads.load(members->images);

    // The worker that draws them starts with a library that shows drawings from folders, so that it is ready by the
    // time an editor opens; it holds less than a megabyte of its own.
    if (members->images.holdsDrawingsFromFolders() || namesADrawing(getAllHeadphones(), getAllSpaces()))
        members->images.prepareWorker();
}

void VeridomeDCLoader::registerContentImages()
{
    const std::scoped_lock lock(members->loadMutex);

    // Leaves imagesRegistered unset, so that a call made too early does not use up the one
    // registration.
    if (!members->contentLoaded)
        return;

    // Once is enough for the items loaded so far, because a space or headphone folder that is
    // loaded later brings its pictures through loadWithImages.
    if (!std::exchange(members->imagesRegistered, true))
    {
        for (const auto& [id, headphones] : getAllHeadphones())
            members->images.loadImagesFromFolder(headphones->description.folder);

        for (const auto& [id, space] : getAllSpaces())
            members->images.loadImagesFromFolder(space->folder);
    }

    if (members->images.holdsDrawingsFromFolders())
        members->images.prepareWorker();
}

bool VeridomeDCLoader::loadSpaceFolder(const juce::File& itemFolder, bool isNew)
{
    return members->loadWithImages(&Catalogue::loadSpace, itemFolder, isNew);
}

bool VeridomeDCLoader::loadHeadphoneFolder(const juce::File& itemFolder, bool isNew)
{
    return members->loadWithImages(&Catalogue::loadHeadphones, itemFolder, isNew);
}

bool VeridomeDCLoader::loadCompensationItemFolder(const juce::File& itemFolder)
{
    // Needs no loadMutex, because no pictures have to be kept in step with a compensation. The
    // tree lock alone keeps the folder from being swapped during the read; the same goes for a
    // binaural profile.
    const UserTreeLock treeLock;
    return members->catalogue.loadCompensation(itemFolder);
}

bool VeridomeDCLoader::loadBinauralProfile(const juce::File& itemFolder)
{
    const UserTreeLock treeLock;
    return members->catalogue.loadProfile(itemFolder);
}

void VeridomeDCLoader::restartCompensationsLoad(std::function<void(bool)> onFinished)
{
    members->catalogue.compensationsLoader.restart(std::move(onFinished));
}

std::shared_ptr<const SpaceContentDescription> VeridomeDCLoader::getSpace(juce::int64 id) const
{
    return members->catalogue.spaces.find(id);
}

std::shared_ptr<const HeadphonesData> VeridomeDCLoader::getHeadphones(juce::int64 id) const
{
    return members->catalogue.headphones.find(id);
}

std::shared_ptr<const HeadphoneCompensationData> VeridomeDCLoader::getCompensation(juce::int64 id) const
{
    return members->catalogue.compensations.find(id);
}

std::shared_ptr<const BinauralProfileData> VeridomeDCLoader::getBinauralProfile(juce::int64 id) const
{
    return members->catalogue.profiles.find(id);
}

std::shared_ptr<const BinauralProfileData> VeridomeDCLoader::getDefaultProfile() const
{
    return members->catalogue.getDefaultProfile();
}

std::shared_ptr<const SpaceContentDescription> VeridomeDCLoader::findDefaultSpace() const
{
    // The items come in ascending order of ID, so the first match has the lowest one. If 12 is a
    // preview and 30 and 41 are playable, all with Sort 1, the result is 30.
    for (const auto& [id, space] : getAllSpaces())
        if (space->Sort == 1 && space->isPlayable())
            return space;

    return nullptr;
}

eDCType VeridomeDCLoader::getContentType(juce::int64 id) const
{
    // The order of the checks decides for an ID that is on more than one shelf. Binaural profiles
    // are not asked, so an ID that only a profile has gives None.
    if (getSpace(id) != nullptr)
        return eDCType::Spaces;

    if (getHeadphones(id) != nullptr)
        return eDCType::Headphones;

    return getCompensation(id) != nullptr ? eDCType::Compensations : eDCType::None;
}

ItemsById<SpaceContentDescription> VeridomeDCLoader::getAllSpaces() const
{
    return members->catalogue.spaces.getAll();
}

ItemsById<HeadphonesData> VeridomeDCLoader::getAllHeadphones() const
{
    return members->catalogue.headphones.getAll();
}

ItemsById<HeadphoneCompensationData> VeridomeDCLoader::getAllCompensations() const
{
    return members->catalogue.compensations.getAll();
}

ItemsById<BinauralProfileData> VeridomeDCLoader::getAllBinauralProfiles() const
{
    return members->catalogue.profiles.getAll();
}

const MRImagesContainer& VeridomeDCLoader::getImages() const
{
    return members->images;
}

void VeridomeDCLoader::setSelectedPlaybackSystem(juce::int64 spaceId, juce::int64 playbackSystemId)
{
    members->catalogue.spaces.modify(spaceId, [=](auto& space) { space.selectedPlaybackSystem = playbackSystemId; });
}

void VeridomeDCLoader::clearNewFlag(eDCType kind, juce::int64 id)
{
    // Other kinds fall through without effect.
    if (kind == eDCType::Spaces)
        members->catalogue.spaces.clearNewFlag(id);
    else if (kind == eDCType::Headphones)
        members->catalogue.headphones.clearNewFlag(id);
}

void VeridomeDCLoader::setFavouriteSpace(juce::int64 id, bool on)
{
    members->catalogue.spaces.setFavourite(id, on);
}

void VeridomeDCLoader::setFavouriteHeadphones(juce::int64 id, bool on)
{
    members->catalogue.headphones.setFavourite(id, on);
}

bool VeridomeDCLoader::isFavouriteSpace(juce::int64 id) const
{
    // Asks the saved favourites and not the item, so the answer can be true for a space that is
    // not loaded, for instance after clearUserContent.
    return members->catalogue.spaces.favourites.contains(id);
}

bool VeridomeDCLoader::isFavouriteHeadphones(juce::int64 id) const
{
    return members->catalogue.headphones.favourites.contains(id);
}

void VeridomeDCLoader::followSpacesListing(const juce::Array<juce::File>& changedFolders,
                                           const juce::Array<juce::int64>& listedIds)
{
    // The list of folders is complete before the first of them is loaded, so each is compared with
    // the shelf as it was at the start. False keeps items that merely follow the listing from
    // being marked as new.
    for (const auto& folder : addFoldersAheadOf(members->catalogue.spaces, eDCType::Spaces, changedFolders, listedIds))
        loadSpaceFolder(folder, false);

    // Comes last, so that a changed folder whose ID is not listed does not stay on the shelf after
    // the loop has loaded it.
    removeSpacesNotIn(listedIds);
}

void VeridomeDCLoader::followHeadphonesListing(const juce::Array<juce::File>& changedFolders,
                                               const juce::Array<juce::int64>& listedIds)
{
    // Works like followSpacesListing, with the headphones' shelf and folders.
    for (const auto& folder :
         addFoldersAheadOf(members->catalogue.headphones, eDCType::Headphones, changedFolders, listedIds))
        loadHeadphoneFolder(folder, false);

    removeHeadphonesNotIn(listedIds);
}

void VeridomeDCLoader::removeSpacesNotIn(const juce::Array<juce::int64>& listedIds)
{
    members->catalogue.removeSpacesNotIn(listedIds);
}

void VeridomeDCLoader::removeHeadphonesNotIn(const juce::Array<juce::int64>& listedIds)
{
    members->catalogue.removeHeadphonesNotIn(listedIds);
}

void VeridomeDCLoader::removeBinauralProfilesNotIn(const juce::Array<juce::int64>& listedIds)
{
    members->catalogue.removeProfilesNotIn(listedIds);
}

void VeridomeDCLoader::clearUserContent()
{
    using enum eDCType;

    for (const auto kind : {Spaces, Headphones, Compensations, BinauralProfiles, News})
        getUserContentFolder(kind).deleteRecursively();

    // contentLoaded stays true, so a later loadAllContent does not fill the lists again. Items
    // return through the loads of single folders and the reload of the compensations.
    members->catalogue.clear();
    members->news.clear();
}

RoomEQState VeridomeDCLoader::getRoomEQState(juce::int64 spaceId)
{
    return members->roomSettings.getEQ(spaceId);
}

bool VeridomeDCLoader::isRoomEQOn(juce::int64 spaceId)
{
    // Each of these getters fetches a state of its own. A caller that needs the switch and the
    // bands from the same moment should call getRoomEQState once and use both from it.
    return getRoomEQState(spaceId).eq_on;
}

EQBands VeridomeDCLoader::getRoomEQBands(juce::int64 spaceId)
{
    return getRoomEQState(spaceId).eq;
}

juce::String VeridomeDCLoader::getRoomEQ(juce::int64 spaceId)
{
    return bandsToJSON(getRoomEQBands(spaceId));
}

void VeridomeDCLoader::resetRoomEQ(juce::int64 spaceId)
{
    members->roomSettings.resetEQ(spaceId);
}

void VeridomeDCLoader::setRoomEQOn(juce::int64 spaceId, bool on)
{
    // Changes the switch alone, so the bands keep their values while the EQ is off.
    members->roomSettings.changeEQ(spaceId, [on](RoomEQState& state) { state.eq_on = on; });
}

void VeridomeDCLoader::setRoomEQBandOn(juce::int64 spaceId, int band, bool on)
{
    members->roomSettings.changeBand(spaceId, band, [on](EQBandParams& old) { old.on = on; });
}

void VeridomeDCLoader::setRoomEQBand(juce::int64 spaceId, int band, float frequency, float q, float gain)
{
    members->roomSettings.changeBand(spaceId, band,
                                     [=](EQBandParams& old) {
                                         // The braces take gain before q, the other way round from
                                         // this method's parameters: a call with 1000, 0.7 and 3
                                         // stores {1000, 3, 0.7}. Type and switch are carried over
                                         // from the old band, so moving a band does not turn it
                                         // on.
                                         old = {frequency, gain, q, old.type, old.on};
                                     });
}

juce::var VeridomeDCLoader::getRoomEQBundle() const
{
    return members->roomSettings.getEQBundle();
}

void VeridomeDCLoader::setRoomEQBundle(const juce::String& jsonText)
{
    members->roomSettings.setEQBundle(jsonText);
}

float VeridomeDCLoader::getRoominess(juce::int64 spaceId)
{
    return members->roomSettings.getRoominess(spaceId);
}

void VeridomeDCLoader::setRoominess(juce::int64 spaceId, float value)
{
    members->roomSettings.setRoominess(spaceId, value);
}

juce::var VeridomeDCLoader::getRoominessBundle() const
{
    return members->roomSettings.getRoominessBundle();
}

void VeridomeDCLoader::setRoominessBundle(const juce::String& jsonText)
{
    members->roomSettings.setRoominessBundle(jsonText);
}

AdsDescription::Bundle VeridomeDCLoader::nextAd()
{
    return members->ads.next();
}

void VeridomeDCLoader::reloadNews()
{
    members->news.reload(members->images);
}

std::optional<NewsDescription> VeridomeDCLoader::getNews() const
{
    return members->news.get();
}

void VeridomeDCLoader::markNewsRead()
{
    members->news.markRead();
}

void VeridomeDCLoader::openFirstNewsLink() const
{
    // getNews returns the item by value, so the link stays valid even if the news is reloaded
    // meanwhile. Without news nothing is opened.
    if (const auto news = getNews())
        openWebLink(news->Link);
}

RenderInputs VeridomeDCLoader::getRenderInputs(const RoomSelection& selection, double sampleRate)
{
    return members->catalogue.getRenderInputs(selection, sampleRate);
}

std::optional<RoomParameters> VeridomeDCLoader::getRoomParameters(const RoomSelection& selection)
{
    // system points into the entry that space holds, so this shared pointer has to live until the
    // values are copied below. Another thread may replace the entry on the shelf in the meantime.
    const auto space = getSpace(selection.spaceId);
    const auto* system = space != nullptr ? space->findPlaybackSystem(selection.playbackSystemId) : nullptr;

    if (system == nullptr)
        return std::nullopt;

    return RoomParameters{system->T60, system->T60target_perc, system->DIFgain_dB, system->LoudnessModel_params};
}

RoomResponseCache& VeridomeDCLoader::getResponseCache()
{
    // A reference into the catalogue, valid only as long as this loader.
    return members->catalogue.responses;
}

std::shared_ptr<const HeadphoneResponses> VeridomeDCLoader::getHeadphonesResponses(juce::int64 id) const
{
    const auto entry = getHeadphones(id);
    // The result shares ownership of the responses, so they outlive the entry if it is replaced or
    // removed. Callers must expect null, which is also the answer for an unknown ID.
    return entry != nullptr ? entry->responses : nullptr;
}

std::shared_ptr<const HeadphoneResponses> VeridomeDCLoader::getCompensationResponses(juce::int64 id) const
{
    const auto entry = getCompensation(id);
    return entry != nullptr ? entry->responses : nullptr;
}
} // namespace ostrel
