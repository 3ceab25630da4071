/*
 * Converts the ambience values of the spaces to and from their stored form, replacing those out of
 * range while reading.
 */
#include "content/records/RoominessBundleDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
const Field<RoominessState> roominessBundleFields[] = {
    {RoomListKeys::id, &RoominessState::ID},
    {RoomListKeys::roominess, &RoominessState::rm},
};
} // namespace

RoominessState RoominessState::fromVar(const juce::var& value)
{
    constexpr float maxRoominess = 2.0f;
    const auto state = readRecord(roominessBundleFields, value);
    // Keeps the ID but falls back to 1 for a bad value: 2.5 becomes 1, while 0 and 2 stay. A NaN
    // fails both comparisons and becomes 1 too. A missing key gives 0, which passes.
    return state.rm >= 0.0f && state.rm <= maxRoominess ? state : RoominessState{state.ID};
}

juce::var RoominessState::toVar() const
{
    return SortedObject().set(roominessBundleFields, *this).toVar();
}

RoominessBundleDescription RoominessBundleDescription::fromVar(const juce::var& value)
{
    return {readRecordsById<RoominessState>(value[RoomListKeys::roominessBundle])};
}

juce::var RoominessBundleDescription::toVar() const
{
    return SortedObject().set(RoomListKeys::roominessBundle, writeRecords(roominessBundle)).toVar();
}
} // namespace ostrel
