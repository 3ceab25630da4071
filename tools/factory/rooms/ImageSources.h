#pragma once

#include "tools/factory/maths/Signal.h"
#include "tools/factory/rooms/Room.h"

namespace ostrel::tools
{

/** The sample at which the direct sound arrives. Its time of flight is left out: it would only be latency. */
inline constexpr size_t directSoundSample = 8;

/** The direct sound of one loudspeaker, at gain 1, and its mirror reflections (Allen and Berkley, JASA 65, 1979), as a
    sound field of `highOrder`.
*/
std::vector<Signal> renderImageSources(const Room& room, const Loudspeakers& loudspeakers, size_t loudspeaker,
                                       int sampleRate, size_t numSamples);

} // namespace ostrel::tools
