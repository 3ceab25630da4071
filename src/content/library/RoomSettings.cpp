/*
 * Keeps equaliser and roominess settings by space ID, guarded by one mutex. A space gets its entry
 * when it is first asked for, so the getters for a single space may add to the maps. Both maps can
 * also be exported whole and replaced whole from JSON text.
 */
#include "content/library/RoomSettings.h"

#include "constants/DefaultEQ.h"
#include "storage/Json.h"

namespace ostrel
{
namespace
{
RoomEQState makeDefaultEQ(juce::int64 spaceId)
{
    RoomEQState state{spaceId};
    bandsFromJSON(DefaultEQText, state.eq);
    return state;
}

template <typename Bundle>
Bundle parseBundle(const juce::String& jsonText)
{
    juce::var value;
    parseJson(jsonText, value);
    return Bundle::fromVar(value);
}
} // namespace

RoomEQState RoomSettings::getEQ(juce::int64 spaceId)
{
    const std::scoped_lock lock(mutex);
    return findOrCreateEQ(spaceId);
}

void RoomSettings::changeEQ(juce::int64 spaceId, const std::function<void(RoomEQState&)>& change)
{
    const std::scoped_lock lock(mutex);
    // The callback gets the stored state itself while the mutex is held, so it should be brief and
    // must not keep the reference.
    change(findOrCreateEQ(spaceId));
}

void RoomSettings::changeBand(juce::int64 spaceId, int band, const std::function<void(EQBandParams&)>& change)
{
    // A band below 0, or equal to numEQBands or above, is ignored, and then no entry is created
    // for the space either.
    if (juce::isPositiveAndBelow(band, numEQBands))
        changeEQ(spaceId, [&](RoomEQState& state) { change(state.eq[band]); });
}

void RoomSettings::resetEQ(juce::int64 spaceId)
{
    const std::scoped_lock lock(mutex);
    eqs.roomEQs[spaceId] = makeDefaultEQ(spaceId);
}

float RoomSettings::getRoominess(juce::int64 spaceId)
{
    const std::scoped_lock lock(mutex);
    // Keeps a value that is already stored; otherwise it inserts a state with only the ID given
    // and returns that state's initial value.
    return roominess.roominessBundle.try_emplace(spaceId, RoominessState{spaceId}).first->second.rm;
}

void RoomSettings::setRoominess(juce::int64 spaceId, float value)
{
    const std::scoped_lock lock(mutex);
    roominess.roominessBundle[spaceId] = {spaceId, value};
}

juce::var RoomSettings::getEQBundle() const
{
    const std::scoped_lock lock(mutex);
    return eqs.toVar();
}

void RoomSettings::setEQBundle(const juce::String& jsonText)
{
    const std::scoped_lock lock(mutex);
    // Replaces everything: a space that the new set lacks starts from the default again when it is
    // next asked for.
    eqs = parseBundle<RoomEQBundleDescription>(jsonText);
}

juce::var RoomSettings::getRoominessBundle() const
{
    const std::scoped_lock lock(mutex);
    return roominess.toVar();
}

void RoomSettings::setRoominessBundle(const juce::String& jsonText)
{
    const std::scoped_lock lock(mutex);
    roominess = parseBundle<RoominessBundleDescription>(jsonText);
}

RoomEQState& RoomSettings::findOrCreateEQ(juce::int64 spaceId)
{
    // Checked first because operator[] alone would insert a state without the default bands.
    if (!eqs.roomEQs.contains(spaceId))
        eqs.roomEQs[spaceId] = makeDefaultEQ(spaceId);

    return eqs.roomEQs[spaceId];
}
} // namespace ostrel
