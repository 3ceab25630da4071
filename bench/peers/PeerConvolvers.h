#pragma once

#include "dsp/render/RoomResponses.h"

#include <functional>

// Two open convolvers, each set up to run a two-by-two convolution without latency as cheaply as it can.

namespace ostrel::bench
{

/** Processes one stereo block in place. */
using ProcessBlock = std::function<void(juce::AudioBuffer<float>&)>;

/** zita-convolver, with partitions that grow to 8192 samples on threads of its own. The block size is a power of two.
 */
ProcessBlock makeZitaConvolver(const BinauralResponse& response, int blockSize);

/** Two non-uniform juce::dsp::Convolution, on FFTW. */
ProcessBlock makeJuceConvolver(const BinauralResponse& response, int blockSize, double rate);

} // namespace ostrel::bench
