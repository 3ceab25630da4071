#include "content/records/RoomEQBundleDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
const Field<RoomEQState> fields[] = {
    {RoomListKeys::id, &RoomEQState::ID},
    {RoomListKeys::eqOn, &RoomEQState::eq_on},
};
} // namespace

RoomEQState RoomEQState::fromVar(const juce::var& value)
{
    auto state = readRecord(fields, value);
    bandsFromJSON(value[RoomListKeys::eq].toString(), state.eq);
    return state;
}

juce::var RoomEQState::toVar() const
{
    return SortedObject().set(fields, *this).set(RoomListKeys::eq, bandsToJSON(eq)).toVar();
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
