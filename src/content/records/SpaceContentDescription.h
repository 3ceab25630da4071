#pragma once

#include "content/records/ListedItemDescription.h"
#include "content/records/PlaybackSystemDescription.h"

#include <map>

namespace ostrel
{

/** A room. Its Category flags are 1 studios, 2 consumer, 4 live venues and 8 other. */
struct SpaceContentDescription : ListedItemDescription
{
    juce::int64 DefaultPlaybackSystem = 0;
    float ReverbLength = 0.0f;
    std::map<juce::int64, PlaybackSystemDescription> playbackSystems; ///< By position from 1, not by ID.
    juce::int64 selectedPlaybackSystem = 0;                           ///< The one last chosen; not stored.

    /** Leaves playbackSystems empty: they have files of their own. */
    static SpaceContentDescription fromVar(const juce::var& value);
    juce::var toVar() const;

    /** The first playback system with this ID, or null. */
    const PlaybackSystemDescription* findPlaybackSystem(juce::int64 id) const;

    /** Checks the names in the record against its folder and, if all is well, turns the pictures' names into keys. */
    bool validate();
};

} // namespace ostrel
