/*
 * Loads the catalogue of ads with its pictures and hands out one bundle per call, in turn. Both
 * methods work on the same catalogue under the mutex, and next saves the turn so that it outlasts
 * the program.
 */
#include "content/library/AdsRotation.h"

#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "images/ImageKeys.h"
#include "images/MRImagesContainer.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{
juce::File getAdsFile()
{
    return getChildOrNothing(getUserContentFolder(eDCType::Ads), ContentFolderAndFileNames::ads);
}
} // namespace

void AdsRotation::load(MRImagesContainer& images)
{
    const auto file = getAdsFile();
    const std::scoped_lock lock(mutex);
    catalogue = AdsDescription::fromVar(readJsonFile(file).value_or(juce::var()));

    for (auto& [id, bundle] : catalogue.ads)
    {
        const auto folder = file.getSiblingFile(juce::String(id));
        images.loadImagesFromFolder(folder);

        for (const auto& [placement, fileName] : adPlacements)
        {
            auto& item = bundle.*placement;
            // The key is derived from the file's path and looks up the picture that
            // loadImagesFromFolder has just stored, so the loading has to come first.
            item.img = getPictureKey(folder.getChildFile(fileName)).key;
            item.image = images.getImage(item.img);
        }
    }
}

AdsDescription::Bundle AdsRotation::next()
{
    const std::scoped_lock lock(mutex);
    const auto& ads = catalogue.ads;

    if (ads.empty())
        return {};

    // Wraps around at the end and also covers an ID that is no longer listed. With bundles 3, 7
    // and 9 and last_ad at 9, bundle 9 is returned and 3 is saved as the next.
    const auto orFirst = [&ads](auto position) { return position != ads.end() ? position : ads.begin(); };
    const auto current = orFirst(ads.find(catalogue.last_ad));

    catalogue.last_ad = orFirst(std::next(current))->first;
    writeJsonFile(getAdsFile(), catalogue.toVar());
    return current->second;
}
} // namespace ostrel
