#pragma once

#include "dsp/render/RenderInputs.h"
#include "dsp/render/RoomResponses.h"
#include "dsp/room/RoomParameters.h"
#include "tools/blocks/BlockWriter.h"

// Rooms made of noise, and what they must sound like, computed in the time domain with none of the product's code.

namespace ostrel::test
{

struct RoomShape
{
    int order = 3;
    int frameSize = 64;
    int earlyPartitionCount = 4;
    int latePartitionCount = 5;

    /** The noise falls by 60 dB over so many samples. */
    double decayLength = 20000.0;
};

tools::EncoderFilters makeEncoderFilters(const RoomShape& shape, int seed);
tools::DecoderFilters makeDecoderFilters(int order, int seed, int frameSize = 64);

/** These throw if the block is refused. */
std::shared_ptr<const RenderBlock> toBlock(const juce::MemoryBlock& image);
std::shared_ptr<const RenderBlock> toBlock(const tools::EncoderFilters& filters);
std::shared_ptr<const RenderBlock> toBlock(const tools::DecoderFilters& filters);

/** The first `length` samples of what a renderer of this order makes of an impulse, its frame of latency included. */
BinauralResponse computeResponse(const tools::EncoderFilters& encoder, const tools::DecoderFilters& decoder, int order,
                                 int length);

/** The response of a pre-rendered room at one ambience, for parameters that need no bounding. */
BinauralResponse shapeResponse(const RoomResponses& room, const RoomParameters& parameters, double ambience,
                               double sampleRate);

/** The ears' signals for a stereo input, as long as the input. */
juce::AudioBuffer<float> convolveDirectly(const juce::AudioBuffer<float>& input, const BinauralResponse& response);

/** A space with both its parts, and a binaural profile of order 5. */
struct SyntheticRoom
{
    explicit SyntheticRoom(int seed, const RoomShape& shape = {});

    RenderInputs getInputs() const;

    /** Both parts, as long as the pre-renderer makes them. */
    RoomResponses computeResponses(int order) const;

    tools::EncoderFilters direct, diffuse;
    tools::DecoderFilters decoder;
    RoomParameters parameters{0.4f, 90.0f, -3.0f, {0.5f, -1.0f, -2.0f, 0.25f, -1.5f, 3.0f}};
};

} // namespace ostrel::test
