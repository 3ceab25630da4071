#pragma once

#include "tools/factory/maths/Signal.h"
#include "tools/factory/rooms/Room.h"

#include <random>

namespace ostrel::tools
{

/** What the image sources leave over, as noise that decays octave by octave. Its energy is that of a diffuse field,
    relative to a direct sound of gain 1. One seed gives the same noise at every sample rate.
*/
class Reverberation
{
public:
    Reverberation(const Room& room, const Loudspeakers& loudspeakers, int sampleRate, unsigned seed);

    /** The sound that one loudspeaker's early reflections scatter, from all around, as a sound field of `lowOrder`. */
    std::vector<Signal> renderScattered(size_t numSamples);

    /** A share of the energy of all sound from a sample on, at the ears. They hear unrelated noise, except in the
        bass, whose waves are longer than the head is wide.
    */
    Pair<Signal> renderTail(size_t firstSample, double share);

private:
    using Envelopes = std::array<Signal, Bands{}.size()>;

    Envelopes makeEnvelopes(size_t firstSample, size_t numSamples) const;
    Spectrum drawNoise(double seconds);
    static Signal shape(const Spectrum& noise, double seconds, const Envelopes& envelopes);

    const Room& room;
    const Loudspeakers& loudspeakers;
    int sampleRate;
    std::mt19937 seeds;
};

} // namespace ostrel::tools
