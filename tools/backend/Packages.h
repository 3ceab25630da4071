#pragma once

#include "tools/factory/items/Items.h"

// The files that the stand-in serves. Each is made once for an item's id and version and then kept, for all stand-ins
// of the process. Any thread.
namespace ostrel::tools
{

/** A zip archive of one folder that holds the files. */
std::string makeZip(const juce::String& folderName, const Files& files);

/** An item's package as the backend lays it out: a plain description, and each picture once, at scale 2. */
const std::string& getPackage(const SpaceRecipe& recipe, double pictureDetail);
const std::string& getPackage(const HeadphonesRecipe& recipe, double pictureDetail);
const std::string& getPackage(const ProfileRecipe& recipe);
const std::string& getPackage(const BundleRecipe& recipe);

/** A JPEG file at scale 2. The id names the scene. */
const std::string& getPicture(int id, const Scene& scene, const PictureFormat& format, double detail);

} // namespace ostrel::tools
