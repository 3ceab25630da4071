#pragma once

#include "constants/FileNames.h"
#include "content/records/AdsDescription.h"

#include <mutex>

namespace ostrel
{
class MRImagesContainer;

/** The pictures in the folder of a bundle, which is named after its ID. */
inline constexpr std::pair<AdsDescription::Item AdsDescription::Bundle::*, const char*> adPlacements[] = {
    {&AdsDescription::Bundle::splash, ContentFolderAndFileNames::splashImage},
    {&AdsDescription::Bundle::sky_left, ContentFolderAndFileNames::skyLeftImage},
    {&AdsDescription::Bundle::sky_right, ContentFolderAndFileNames::skyRightImage},
};

/** The ads in the user tree, which take turns from one start to the next. Any thread but the audio thread. */
class AdsRotation
{
public:
    /** Reads the ads file and puts the pictures into the store. They are found by fixed names, not by the file's. */
    void load(MRImagesContainer& images);

    /** The bundle whose turn it is, or an empty one; the turn passes to the next and is saved. */
    AdsDescription::Bundle next();

private:
    std::mutex mutex;
    AdsDescription catalogue;
};
} // namespace ostrel
