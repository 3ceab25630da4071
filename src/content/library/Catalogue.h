#pragma once

#include "content/library/CompensationsLoadThread.h"
#include "content/library/ListedShelf.h"
#include "content/library/RenderBlockCache.h"
#include "dsp/room/RoomResponseCache.h"

namespace ostrel
{
class UserTreeLock;

/** The library's items, and what is cached of them: it keeps the two in step as items come and go. Any thread but the
    audio thread. */
class Catalogue
{
public:
    /** The factory tree, then the user's, after mending what a crash may have left there. */
    void loadAll(const UserTreeLock&);

    /** True if the item in the folder was taken. */
    bool loadSpace(const juce::File& itemFolder, bool isNew);
    bool loadHeadphones(const juce::File& itemFolder, bool isNew);
    bool loadCompensation(const juce::File& itemFolder);
    bool loadProfile(const juce::File& itemFolder);

    /** Drop the other items and delete their folders, if those are the user's. Default profiles stay. */
    void removeSpacesNotIn(const juce::Array<juce::int64>& ids);
    void removeHeadphonesNotIn(const juce::Array<juce::int64>& ids);
    void removeProfilesNotIn(const juce::Array<juce::int64>& ids);

    /** Forgets every item but the default profile. */
    void clear();

    /** Never null; empty until a profile marked as the default has been loaded. It has that profile's description and
        the program's built-in decoder blocks. */
    std::shared_ptr<const BinauralProfileData> getDefaultProfile() const;

    /** Reads the render files that are not cached yet. */
    RenderInputs getRenderInputs(const RoomSelection& selection, double sampleRate);

    ListedShelf<SpaceContentDescription> spaces{eDCType::Spaces};
    ListedShelf<HeadphonesData> headphones{eDCType::Headphones};
    Shelf<HeadphoneCompensationData> compensations;
    Shelf<BinauralProfileData> profiles;
    RoomResponseCache responses;
    CompensationsLoadThread compensationsLoader{compensations};

private:
    void dropCachesOfSpace(juce::int64 id);
    std::shared_ptr<const BinauralProfileData> findProfileToPlay(juce::int64 id) const;

    RenderBlockCache renderBlocks{spaces};
    mutable std::mutex defaultProfileMutex;
    std::shared_ptr<const BinauralProfileData> defaultProfile = std::make_shared<BinauralProfileData>();
};
} // namespace ostrel
