/*
 * Converts a room's record to and from a juce::var and checks it against its folder before use.
 * The table below drives both directions for the room's own fields, and the common fields travel
 * separately. The playback systems are not part of that conversion, so they must be filled in
 * before validate or findPlaybackSystem can use them.
 */
#include "content/records/SpaceContentDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/ItemNames.h"
#include "content/records/RecordFields.h"
#include "storage/FileName.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using Space = SpaceContentDescription;

const Field<Space> spaceFields[] = {
    {keys::defaultPlaybackSystem, &Space::DefaultPlaybackSystem},
    {keys::reverbLength, &Space::ReverbLength},
};

bool hasSafeNames(const PlaybackSystemDescription& system)
{
    // A system may lack a picture, but a name that is given must be a plain file name.
    return isSafeBaseName(system.BinFileBaseName) && (system.ImageName.isEmpty() || isPlainFileName(system.ImageName));
}
} // namespace

SpaceContentDescription SpaceContentDescription::fromVar(const juce::var& value)
{
    auto space = readRecord(spaceFields, value);
    // readRecord returns a new record, so the common fields can only be read into it afterwards.
    space.readCommonFields(value);
    space.selectedPlaybackSystem = space.DefaultPlaybackSystem;
    return space;
}

juce::var SpaceContentDescription::toVar() const
{
    return writeCommonFields().set(spaceFields, *this).toVar();
}

const PlaybackSystemDescription* SpaceContentDescription::findPlaybackSystem(juce::int64 id) const
{
    // The map is keyed by position, so an ID needs a linear search; the pointer lasts as long as
    // its map entry.
    for (const auto& [position, system] : playbackSystems)
        if (system.ID == id)
            return &system;

    return nullptr;
}

bool SpaceContentDescription::validate()
{
    if (isPlayable() && playbackSystems.empty())
        return false;

    // Every system's names are checked before they reach the folder lookups below or any picture
    // name is replaced.
    for (const auto& [position, system] : playbackSystems)
        if (!hasSafeNames(system))
            return false;

    if (!replaceByPictureKeys(folder, {&TileImage, &PreviewDialogImage}))
        return false;

    // A playback system can do without its picture.
    for (auto& [position, system] : playbackSystems)
        system.ImageName = findPictureKey(folder, system.ImageName).value_or(juce::String());

    return true;
}
} // namespace ostrel
