/*
 * Describes the saved values by a list of keys and a table in the same order: a key's number is
 * the index of the row with its name and type. The compiler does not check that the two agree, so
 * a key that is added, removed or moved needs the same change in the table.
 */
#pragma once

#include <array>

namespace ostrel
{
/** The state that a host cannot automate. Each value is its row in NonParameterDataKeyTable. */
enum NonParameterKey : int
{
    // Counting starts at 0, so kSpatialEngineOrder is 6 and its row is the seventh, an Int;
    // kRoominess is 15, the last of 16.
    kSelectedEnvironment,
    kSelectedSpacePlaybackSystem,
    kHeadphoneCompensation,
    kSelectedBinauralprofile,
    kHeadtrackerOnOff,
    kSpatialEngineOn,
    kSpatialEngineOrder,
    kSelectedSpacesFilter,
    kSelectedSpacesOrder,
    kSelectedSpacesOrderDirection,
    kSelectedHeadphonesFilter,
    kSelectedHeadphonesOrder,
    kSelectedHeadphonesOrderDirection,
    kOutputEQ,
    kRoomEQs,
    kRoominess
};

enum class NonParameterValueType
{
    Int = 0,
    Int64 = 1,
    Bool = 2,
    Double = 3,
    Text = 4
};

/** The attribute that a key is saved under, and the type of its value. */
struct NonParameterRow
{
    const char* name;
    NonParameterValueType type;
};

// A new key needs a larger size here as well as its row. With a row too few the code still
// compiles, and the last entry has a null name.
inline constexpr std::array<NonParameterRow, 16> NonParameterDataKeyTable{{
    {"kSelectedEnvironment", NonParameterValueType::Int64},
    {"kSelectedSpacePlaybackSystem", NonParameterValueType::Int64},
    {"kHeadphoneCompensation", NonParameterValueType::Int64},
    {"kSelectedBinauralprofile", NonParameterValueType::Int64},
    {"kHeadtrackerOnOff", NonParameterValueType::Bool},
    {"kSpatialEngineOn", NonParameterValueType::Bool},
    {"kSpatialEngineOrder", NonParameterValueType::Int},
    {"kSelectedSpacesFilter", NonParameterValueType::Int},
    {"kSelectedSpacesOrder", NonParameterValueType::Int},
    {"kSelectedSpacesOrderDirection", NonParameterValueType::Bool},
    {"kSelectedHeadphonesFilter", NonParameterValueType::Int},
    {"kSelectedHeadphonesOrder", NonParameterValueType::Int},
    {"kSelectedHeadphonesOrderDirection", NonParameterValueType::Bool},
    {"kOutputEQ", NonParameterValueType::Text},
    {"kRoomEQs", NonParameterValueType::Text},
    {"kRoominess", NonParameterValueType::Text},
}};
} // namespace ostrel
