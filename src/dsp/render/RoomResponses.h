#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace ostrel
{

/** What the ears (channels 0 and 1 of a buffer) hear of an impulse on the left input (buffer 0) and the right one. */
using BinauralResponse = std::array<juce::AudioBuffer<float>, 2>;

/** A pre-rendered room. The direct buffers are empty if the space has a diffuse part only. */
struct RoomResponses
{
    BinauralResponse direct;
    BinauralResponse diffuse;
};

} // namespace ostrel
