#pragma once

#include "tools/factory/maths/Signal.h"
#include "tools/factory/rooms/Room.h"

namespace ostrel::tools
{

/** The sample at which the direct sound arrives. Its time of flight is left out: it would only be latency. */
inline constexpr size_t directSoundSample = 8;

/** The mirror reflections of one loudspeaker (Allen and Berkley, JASA 65, 1979) as a sound field of `highOrder`,
    relative to a direct sound of gain 1, which is not in it.
*/
std::vector<Signal> renderImageSources(const Room& room, const Loudspeakers& loudspeakers, size_t loudspeaker,
                                       int sampleRate, size_t numSamples);

void addDirectSound(std::vector<Signal>& field, const Loudspeakers& loudspeakers, size_t loudspeaker);

} // namespace ostrel::tools
