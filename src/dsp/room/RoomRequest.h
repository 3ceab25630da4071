#pragma once

#include "dsp/room/RoomSelection.h"

namespace ostrel
{

/** Everything that the room stage can be asked for and that takes a load to change. */
struct RoomRequest
{
    RoomSelection selection;
    int order = 3;
    bool engineOn = false;
    double sampleRate = 48000.0;

    auto operator<=>(const RoomRequest&) const = default;
};

} // namespace ostrel
