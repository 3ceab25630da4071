#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The names of an item's folder and files. They come from outside, so none may lead out of its folder.
namespace ostrel
{
/** The ID, "_" and the name, with "_" for every dot, space and separator. */
juce::String makeItemFolderName(juce::int64 id, const juce::String& name);

/** The ID that the name of an item folder begins with; 0 if it begins with no number. */
juce::int64 getIdOfItemFolder(const juce::File& itemFolder);

/** The file of that name in the folder, which need not exist; an empty file if the name would lead elsewhere. */
juce::File getItemFile(const juce::File& itemFolder, const juce::String& name);

/** True if the data files that are named after it lie in the item's folder. It may be empty. */
bool isSafeBaseName(const juce::String& baseName);

/** The key that the image store gives a picture of the item. None if the file is missing; one that the store refuses,
    damaged or too large, has its key all the same, under which the store holds nothing. */
std::optional<juce::String> findPictureKey(const juce::File& itemFolder, const juce::String& name);

/** Turns all the names into their pictures' keys, or, if one has none, changes nothing and returns false. */
bool replaceByPictureKeys(const juce::File& itemFolder, const std::vector<juce::String*>& names);
} // namespace ostrel
