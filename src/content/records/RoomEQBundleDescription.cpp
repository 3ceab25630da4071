/*
 * Converts the room EQs of the spaces to and from the form in which they are stored. ID and switch
 * go through a table, the bands through their own JSON functions.
 */
#include "content/records/RoomEQBundleDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
const Field<RoomEQState> roomEQBundleFields[] = {
    {RoomListKeys::id, &RoomEQState::ID},
    {RoomListKeys::eqOn, &RoomEQState::eq_on},
};
} // namespace

RoomEQState RoomEQState::fromVar(const juce::var& value)
{
    // A missing switch reads as false, although a newly made state has its EQ on.
    auto state = readRecord(roomEQBundleFields, value);
    bandsFromJSON(value[RoomListKeys::eq].toString(), state.eq);
    return state;
}

juce::var RoomEQState::toVar() const
{
    return SortedObject().set(roomEQBundleFields, *this).set(RoomListKeys::eq, bandsToJSON(eq)).toVar();
}

RoomEQBundleDescription RoomEQBundleDescription::fromVar(const juce::var& value)
{
    return {readRecordsById<RoomEQState>(value[RoomListKeys::roomEQs])};
}

juce::var RoomEQBundleDescription::toVar() const
{
    return SortedObject().set(RoomListKeys::roomEQs, writeRecords(roomEQs)).toVar();
}
} // namespace ostrel
