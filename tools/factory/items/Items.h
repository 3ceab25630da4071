#pragma once

#include "tools/factory/items/Files.h"
#include "tools/factory/items/Recipes.h"

// Recipes made into files: the same bytes every time, on any thread. Every "Description.json" here is plain JSON.
namespace ostrel::tools
{

inline const PictureFormat tileFormat{"TileImage", 148, 84}, previewFormat{"PreviewImage", 580, 200},
    bigFormat{"BigImage", 600, 360};

/** The item's folder. For `pictureDetail` see addPicture(). */
Files makeFiles(const SpaceRecipe& recipe, double pictureDetail = 1.0);
Files makeFiles(const HeadphonesRecipe& recipe, double pictureDetail = 1.0);
Files makeFiles(const ProfileRecipe& recipe);

/** "CompensationsBundle.json" and "compensations.bin". */
Files makeFiles(const BundleRecipe& recipe);

Files makeFiles(const PresetRecipe& recipe);

/** What the item's tile and preview show. */
Scene makeScene(const SpaceRecipe& recipe);
Scene makeScene(const HeadphonesRecipe& recipe);

/** The text of the preview dialog, which says how the item was made. */
juce::String describe(const SpaceRecipe& recipe);
juce::String describe(const HeadphonesRecipe& recipe);

/** The author line of that dialog. */
juce::String getAuthor(const SpaceRecipe& recipe);
juce::String getAuthor(const HeadphonesRecipe& recipe);

/** The names of an item's folder and of its data files. */
juce::String getFolderName(int id, const juce::String& name);
juce::String getBaseName(const juce::String& name);

} // namespace ostrel::tools
