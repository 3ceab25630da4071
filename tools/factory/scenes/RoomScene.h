#pragma once

#include "tools/factory/rooms/Room.h"
#include "tools/factory/scenes/Cabinets.h"

namespace ostrel::tools
{

/** How a room is furnished. */
enum class Interior
{
    controlRoom,
    masteringRoom,
    livingRoom,
    club,
    chapel
};

struct RoomLook
{
    Interior interior;
    unsigned accent; ///< the colour of its decorative light
};

/** The room at its true size with the loudspeakers in their true places, seen from behind the listener. */
Scene makeRoomScene(const Room& room, const RoomLook& look, const Loudspeakers& loudspeakers, Cabinet cabinet);

} // namespace ostrel::tools
