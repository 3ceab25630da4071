#pragma once

#include "processor/chain/AlignmentDelay.h"
#include "processor/chain/RampedGain.h"

namespace ostrel
{

/** A linear mix of a signal with its processed self, the dry part delayed by the latency of the processing.
    Unlike juce's mixer it takes another latency without allocating.
*/
class DryWetMix
{
public:
    /** Allocates. Not while the audio runs. */
    explicit DryWetMix(int maxLatencyInSamples);

    /** Allocates, and jumps to the wet share, from 0 to 1. Not while the audio runs. */
    void prepare(double sampleRate, int maxBlockSize, float wetShare);

    /** Audio thread. Keeps a stereo block, times the gain, for the next mixWet(). */
    void pushDry(juce::dsp::AudioBlock<const float> block, float gain, int latencyInSamples) noexcept;

    /** Audio thread. Mixes the dry block into the processed one of the same length, ramping to the wet share. */
    void mixWet(juce::dsp::AudioBlock<float> block, float wetShare) noexcept;

    /** Whether nothing of the processed signal is heard. */
    bool isFullyDry() const noexcept { return wetGain.restsAt(0.0f); }

private:
    juce::AudioBuffer<float> dryBuffer;
    AlignmentDelay dryDelay;
    RampedGain dryGain, wetGain;
};

} // namespace ostrel
