#pragma once

#include "dsp/render/RenderInputs.h"
#include "dsp/room/RoomParameters.h"
#include "dsp/room/RoomResponseCache.h"
#include "dsp/room/RoomSelection.h"

namespace ostrel
{

/** What the room stage needs of the content library. Called on the stage's loader thread, once for every selection. */
class RoomSource
{
public:
    virtual ~RoomSource() = default;

    /** The blocks of a selection at 44100 or 48000 Hz, silent ones included; none at other rates. May read files, and
        should keep what it has read. */
    virtual RenderInputs getRenderInputs(const RoomSelection& selection, double sampleRate) = 0;

    /** Nothing if the source does not hold the space or its playback system. */
    virtual std::optional<RoomParameters> getRoomParameters(const RoomSelection& selection) = 0;

    /** The room stage fills this cache; the source owns it and drops from it what it replaces or removes. */
    virtual RoomResponseCache& getResponseCache() = 0;
};

} // namespace ostrel
