#include "content/records/ItemNames.h"

#include "constants/FileNames.h"
#include "images/ImageKeys.h"
#include "storage/FileName.h"
#include "storage/Locations.h"

namespace ostrel
{
juce::String makeItemFolderName(juce::int64 id, const juce::String& name)
{
    auto folderName = juce::String(id) + "_" + name;
    makeFileSafeName(folderName);
    return makeSafeFileName(folderName);
}

juce::int64 getIdOfItemFolder(const juce::File& itemFolder)
{
    return itemFolder.getFileName().getLargeIntValue();
}

juce::File getItemFile(const juce::File& itemFolder, const juce::String& name)
{
    return isPlainFileName(name) ? getChildOrNothing(itemFolder, name) : juce::File();
}

bool isSafeBaseName(const juce::String& baseName)
{
    return isPlainFileName(baseName + RenderFileNameParts::direct + RenderFileNameParts::block44100);
}

std::optional<juce::String> findPictureKey(const juce::File& itemFolder, const juce::String& name)
{
    auto file = getItemFile(itemFolder, name);

    // Installation shortens this extension, but not where the description names the file.
    if (file.hasFileExtension("jpeg") && !file.existsAsFile())
        file = file.withFileExtension("jpg");

    // A picture that will not be drawn, being damaged or too large, is the store's to leave out: the item does without.
    if (!file.existsAsFile())
        return std::nullopt;

    return getPictureKey(file).key;
}

bool replaceByPictureKeys(const juce::File& itemFolder, const std::vector<juce::String*>& names)
{
    juce::StringArray keys;

    for (const auto* name : names)
    {
        const auto key = findPictureKey(itemFolder, *name);

        if (!key)
            return false;

        keys.add(*key);
    }

    for (int index = 0; index < keys.size(); ++index)
        *names[index] = keys[index];

    return true;
}
} // namespace ostrel
