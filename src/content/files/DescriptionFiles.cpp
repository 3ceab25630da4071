/*
 * Reads and writes the JSON descriptions in item folders and finds the folders that belong to an
 * ID. Everything passes through readJsonFile and writeJsonFile, where a flag picks the enciphered
 * or the plain form. Loading a space goes further than the general template: its description names
 * further files in the same folder, and each that can be read becomes a numbered playback system.
 * Failures come back as an empty optional or false, not as exceptions.
 */
#include "content/files/DescriptionFiles.h"

#include "constants/FileNames.h"
#include "constants/RecordKeys.h"
#include "content/files/ContentLocations.h"
#include "content/records/ItemNames.h"
#include "content/records/RecordFields.h"
#include "storage/FileName.h"
#include "storage/Locations.h"
#include "storage/MessageLog.h"
#include "storage/OXJSONFileHandler.h"

#include <map>
#include <new>

namespace ostrel
{
namespace keys = ContentDescriptorKeys;

juce::File getDescriptionFile(const juce::File& itemFolder)
{
    return getChildOrNothing(itemFolder, ContentFolderAndFileNames::description);
}

std::optional<juce::var> readJsonFile(const juce::File& file, bool enciphered)
{
    juce::var value;
    const auto result = enciphered ? OXJSONFileHandler::loadEncipheredJSON(file, value)
                                   : OXJSONFileHandler::loadJSONIfExists(file, value);

    // A value left void counts as unreadable too, so that callers never receive a null root.
    if (result.failed() || value.isVoid())
        return std::nullopt;

    return std::make_optional(std::move(value));
}

bool writeJsonFile(const juce::File& file, const juce::var& value, bool enciphered)
{
    const auto result = enciphered ? OXJSONFileHandler::saveEncipheredJSON(file, value)
                                   : OXJSONFileHandler::writeVarToFile(file, value);
    return result.wasOk();
}

template <>
std::optional<SpaceContentDescription> loadDescription(const juce::File& itemFolder)
{
    try
    {
        const auto value = readJsonFile(getDescriptionFile(itemFolder), isEnciphered<SpaceContentDescription>);

        if (!value)
            return std::nullopt;

        const auto entries = getElements((*value)[keys::playbackSystemsJSONs]);

        // Checked before any of the listed files is opened, so an oversized list costs no further
        // reading.
        if (entries.size() > maxPlaybackSystemsOfASpace)
        {
            appendLogMessage("Too many playback systems in " + getDescriptionFile(itemFolder).getFullPathName());
            return std::nullopt;
        }

        auto space = SpaceContentDescription::fromVar(*value);
        space.folder = itemFolder;

        // A file that several entries name is read once; each entry still takes a position of its own.
        std::map<juce::String, std::optional<juce::var>> readFiles;

        for (const auto& element : entries)
        {
            const auto name = element[keys::name].toString();

            // The name comes from the description and is joined to the folder's path, where "../x"
            // would lead elsewhere. Such a name refuses the whole space instead of skipping one
            // entry.
            if (name.isNotEmpty() && !isPlainFileName(name))
                return std::nullopt;

            const auto file = itemFolder.getChildFile(name);
            // The name is entered with an empty result before the file is read, so a failed read
            // is remembered as well and not tried again for the next entry of that name.
            auto [read, isNew] = readFiles.try_emplace(name);

            if (isNew)
                read->second = readJsonFile(file);

            if (const auto& systemValue = read->second)
            {
                auto system = PlaybackSystemDescription::fromVar(*systemValue);
                system.folder = itemFolder;
                // Positions count from 1 over the systems loaded so far, without gaps: of entries
                // a, b and c with b unreadable, a gets 1 and c gets 2. An entry list of a, a gives
                // positions 1 and 2 with equal contents.
                space.playbackSystems.emplace(std::ssize(space.playbackSystems) + 1, std::move(system));
            }
            else
            {
                appendLogMessage("Could not parse playback system json file: " + file.getFullPathName());
            }
        }

        return space;
    }
    catch (const std::bad_alloc&)
    {
        appendLogMessage("Out of memory reading " + getDescriptionFile(itemFolder).getFullPathName());
        return std::nullopt;
    }
}

void writeItemDescription(const juce::File& file, const ListedItemDescription& item, bool enciphered)
{
    const auto stored = readJsonFile(file, enciphered);

    if (!stored)
        return;

    SortedObject merged;

    if (auto* object = stored->getDynamicObject())
    {
        for (const auto& property : object->getProperties())
        {
            if (property.value.isVoid())
                return;

            merged.set(property.name, property.value);
        }
    }

    // Set after the stored properties were copied, so the values of the item win over those in the
    // file.
    merged.set(keys::sort, item.Sort).set(keys::category, item.Category).remove(keys::apiResponse);
    writeJsonFile(file, merged.toVar(), enciphered);
}

juce::Array<juce::File> findFoldersOfItem(const juce::File& kindFolder, juce::int64 id)
{
    auto folders = findItemFolders(kindFolder);
    // The ID is taken from the folder's name, so a folder counts even if its description is
    // missing or unreadable.
    folders.removeIf([id](const auto& folder) { return getIdOfItemFolder(folder) != id; });
    return folders;
}
} // namespace ostrel
