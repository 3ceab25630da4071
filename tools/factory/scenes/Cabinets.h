#pragma once

#include "tools/factory/pictures/Scene.h"

namespace ostrel::tools
{

/** What a loudspeaker looks like. */
enum class Cabinet
{
    nearField,
    mainMonitor,
    floorStander,
    bookshelf,
    stack,
    column
};

/** Adds a loudspeaker with whatever it stands on. The frame lies in its baffle at ear height and faces the listener. */
void addCabinet(Scene& scene, Cabinet cabinet, const Frame& frame);

} // namespace ostrel::tools
