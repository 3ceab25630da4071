#pragma once

#include "dsp/room/ResponseShaper.h"

namespace ostrel
{

/** Plays a pre-rendered room: a two-by-two convolution in 512-sample partitions, with no latency.

    The ambience is part of the filters, so steady play is a plain convolution. To move it, a second engine gets the new
    filters in the course of four hops and the output crosses over to it in 50 ms. Both listen to the same input
   history, so the whole tail changes with them, and without a step.
*/
class PartitionedConvolver
{
public:
    /** Allocates, and transforms the responses. Everything else is for the audio thread. */
    PartitionedConvolver(std::shared_ptr<const RoomResponses> responses, const RoomParameters& parameters,
                         double sampleRate, float ambience);

    /** Moves to this ambience as soon as a move that is under way has ended. */
    void setRoomGain(float ambience) noexcept { wantedAmbience = ambience; }

    /** Two channels in and out, any number of samples, in place or not. */
    void process(const float* const* input, float* const* output, int numSamples) noexcept;

    int getTailLengthInSamples() const noexcept { return shaper.getLength(); }

private:
    enum class Move
    {
        none,
        preparing,
        crossing
    };

    void processWithinHop(const float* const* input, float* const* output, int numSamples) noexcept;
    void startMove() noexcept;
    void prepareMove() noexcept;
    void crossOver(float* const* output, int numSamples) noexcept;

    ResponseShaper shaper;
    InputHistory history;
    PartitionEngine sounding, incoming;
    juce::AudioBuffer<float> incomingOutput;

    float shapedAmbience, wantedAmbience;
    Move move = Move::none;
    int partitionsShaped = 0;
    int crossingLength;
    int crossingPosition = 0;
};

} // namespace ostrel
