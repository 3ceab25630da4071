#pragma once

#include "constants/ContentKinds.h"
#include "content/library/ContentEntries.h"
#include "content/records/AdsDescription.h"
#include "content/records/NewsDescription.h"
#include "content/records/RoomEQBundleDescription.h"
#include "dsp/headphones/HeadphoneResponseSource.h"
#include "dsp/room/RoomSource.h"

#include <functional>
#include <optional>

namespace ostrel
{

class MRImagesContainer;

/** The content library: what is installed in the factory tree and the user's, and the user's settings for each item.

    Any thread but the audio thread may call. Entries are shared and never change: a change puts a new entry in the old
    one's place, so what a caller holds stays whole. Lookups do not wait for files that another thread is reading.
*/
class VeridomeDCLoader final : public RoomSource, public HeadphoneResponseSource
{
public:
    /** Empty, and touches no file. */
    VeridomeDCLoader();

    /** Stops and joins a reload of the compensations. */
    ~VeridomeDCLoader() override;

    // Loading. A broken item is left out with a message in the log, and whatever had its ID stays.

    /** Loads both trees, the favourites and the ads; the user's items replace the factory's. Only the first call does
        anything. Reads no picture and no render file of a space. If some of the pictures are drawings, the image store
        starts the worker that draws them (see MRImagesContainer::prepareWorker). */
    void loadAllContent();

    /** Adds the pictures of all loaded items to the image store, once, and not before loadAllContent. For an editor
        that opens: each call also has the store start its worker, if it holds drawings from folders. */
    void registerContentImages();

    /** Load one item folder, with its pictures and its favourite flag; true if the item was taken. A preview is not
        taken in place of a playable item. */
    bool loadSpaceFolder(const juce::File& itemFolder, bool isNew);
    bool loadHeadphoneFolder(const juce::File& itemFolder, bool isNew);
    bool loadCompensationItemFolder(const juce::File& itemFolder);
    bool loadBinauralProfile(const juce::File& itemFolder);

    /** Reads the compensation bundles anew on a thread of its own, which then calls `onFinished(true)`. A reload still
        under way is stopped first and reports nothing. The old compensations stay until the new ones are complete. */
    void restartCompensationsLoad(std::function<void(bool)> onFinished);

    // Looking up: null for an unknown ID.

    std::shared_ptr<const SpaceContentDescription> getSpace(juce::int64 id) const;
    std::shared_ptr<const HeadphonesData> getHeadphones(juce::int64 id) const;
    std::shared_ptr<const HeadphoneCompensationData> getCompensation(juce::int64 id) const;
    std::shared_ptr<const BinauralProfileData> getBinauralProfile(juce::int64 id) const;

    /** The profile loaded last that is marked as the default, with the program's built-in decoder blocks in place of
       its files'. Never null: without one, its ID is 0 and it is empty. */
    std::shared_ptr<const BinauralProfileData> getDefaultProfile() const;

    /** The playable space with `Sort` 1 and the lowest ID, or null. */
    std::shared_ptr<const SpaceContentDescription> findDefaultSpace() const;

    /** Spaces, Headphones or Compensations, whichever holds the ID first; otherwise no kind. */
    eDCType getContentType(juce::int64 id) const;

    ItemsById<SpaceContentDescription> getAllSpaces() const;
    ItemsById<HeadphonesData> getAllHeadphones() const;
    ItemsById<HeadphoneCompensationData> getAllCompensations() const;
    ItemsById<BinauralProfileData> getAllBinauralProfiles() const;

    /** Holds the pictures under the keys that the records name. */
    const MRImagesContainer& getImages() const;

    // What the user does to an item. An ID that is not loaded is ignored.

    void setSelectedPlaybackSystem(juce::int64 spaceId, juce::int64 playbackSystemId);

    /** Clears `isNew` of a space or a headphone emulation. */
    void clearNewFlag(eDCType kind, juce::int64 id);

    /** Saves at once, keeping what other instances have saved meanwhile. */
    void setFavouriteSpace(juce::int64 id, bool on);
    void setFavouriteHeadphones(juce::int64 id, bool on);
    bool isFavouriteSpace(juce::int64 id) const;
    bool isFavouriteHeadphones(juce::int64 id) const;

    /** Follows the listing of the backend: loads `changedFolders`, and what other instances have put into the user tree
        for the listed IDs, then removes the items that are not listed. */
    void followSpacesListing(const juce::Array<juce::File>& changedFolders, const juce::Array<juce::int64>& listedIds);
    void followHeadphonesListing(const juce::Array<juce::File>& changedFolders,
                                 const juce::Array<juce::int64>& listedIds);

    // Removing. Only folders of the user tree are deleted.

    /** Drop the items that the backend no longer lists; default profiles stay. */
    void removeSpacesNotIn(const juce::Array<juce::int64>& listedIds);
    void removeHeadphonesNotIn(const juce::Array<juce::int64>& listedIds);
    void removeBinauralProfilesNotIn(const juce::Array<juce::int64>& listedIds);

    /** Deletes all downloaded content and the news, and empties the lists, factory items included. The default profile,
        favourites, ads, room EQs and roominess stay. */
    void clearUserContent();

    // The room EQ of a space: on and with the default bands until it is changed. A band outside 0 to 6 is ignored.

    RoomEQState getRoomEQState(juce::int64 spaceId);
    bool isRoomEQOn(juce::int64 spaceId);
    EQBands getRoomEQBands(juce::int64 spaceId);

    /** The bands as EQ text. */
    juce::String getRoomEQ(juce::int64 spaceId);

    void resetRoomEQ(juce::int64 spaceId);
    void setRoomEQOn(juce::int64 spaceId, bool on);
    void setRoomEQBandOn(juce::int64 spaceId, int band, bool on);
    void setRoomEQBand(juce::int64 spaceId, int band, float frequency, float q, float gain);

    /** All room EQs in their stored form. The setter replaces them all; text that is no JSON leaves none. */
    juce::var getRoomEQBundle() const;
    void setRoomEQBundle(const juce::String& jsonText);

    // The room ambience of a space: 1 until it is changed.

    float getRoominess(juce::int64 spaceId);
    void setRoominess(juce::int64 spaceId, float value);

    /** Like the room EQs' pair. */
    juce::var getRoominessBundle() const;
    void setRoominessBundle(const juce::String& jsonText);

    // Ads and news.

    /** The bundle whose turn it is, or an empty one; the turn passes to the next and is saved. */
    AdsDescription::Bundle nextAd();

    /** Reads the stored news item and registers its picture. */
    void reloadNews();

    /** What reloadNews found. */
    std::optional<NewsDescription> getNews() const;

    /** Marks the news item as read, here and in its file. */
    void markNewsRead();

    /** Opens the news item's link in the browser, if it is an http or https address. Message thread. */
    void openFirstNewsLink() const;

    // For the audio stages.

    RenderInputs getRenderInputs(const RoomSelection& selection, double sampleRate) override;
    std::optional<RoomParameters> getRoomParameters(const RoomSelection& selection) override;
    RoomResponseCache& getResponseCache() override;
    std::shared_ptr<const HeadphoneResponses> getHeadphonesResponses(juce::int64 id) const override;
    std::shared_ptr<const HeadphoneResponses> getCompensationResponses(juce::int64 id) const override;

private:
    struct Members;
    const std::unique_ptr<Members> members;
};

} // namespace ostrel
