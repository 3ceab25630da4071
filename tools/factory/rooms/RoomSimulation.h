#pragma once

#include "tools/factory/rooms/Room.h"

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel::tools
{

/** A playback system as the product stores it. */
struct SimulatedSystem
{
    struct Blocks
    {
        /** The direct sound, the mirror reflections and a little of the tail: the real-time engine plays this alone. */
        juce::MemoryBlock direct;

        /** The scattered sound and most of the tail. */
        juce::MemoryBlock diffuse;
    };

    std::map<int, Blocks> blocksByRate;
    double t60 = 0.0;
    std::array<double, 6> loudnessModel{};
};

/** Simulates the loudspeakers in the room, calibrates their tone and level at the listener's place, and measures the
    result through the default profile. The seed picks the reverberation's noise. Any thread.
*/
SimulatedSystem simulate(const Room& room, const Loudspeakers& loudspeakers, unsigned seed);

} // namespace ostrel::tools
