#pragma once

#include "dsp/oversampling/HalfBandStage.h"

#include <juce_dsp/juce_dsp.h>

namespace ostrel
{
/** An oversampler turned inside out: it takes a host's 88.2 to 192 kHz down to the 44.1 or 48 kHz at which the stages
    work, and their result back up. Blocks of any length form one continuous stream with a constant delay. */
class OXInvOversampling
{
public:
    /** One stage halves the rate, two quarter it. Designs the filters. */
    OXInvOversampling(size_t channelCount, size_t stageCount);

    /** Allocates and starts from silence. Not while the audio runs. */
    void initProcessing(size_t maxHostBlockSize);

    /** Audio thread. Returns the block at the base rate, to be processed in place. Unless the host's blocks are
        multiples of the factor its length varies by one, and may be 0. Empty before `initProcessing`. */
    juce::dsp::AudioBlock<float> processSamplesDown(juce::dsp::AudioBlock<const float> hostBlock) noexcept;

    /** Audio thread, once after every `processSamplesDown` and with a block of the same size: fills it from what the
        base-rate block holds now. */
    void processSamplesUp(juce::dsp::AudioBlock<float> hostBlock) noexcept;

    /** Audio thread. Starts from silence. */
    void reset() noexcept;

    /** The delay down and up again, in samples at the base rate: 31 with one stage, 38 with two. */
    float getLatencyInSamples() const noexcept;

private:
    /** One halving of the rate. */
    struct OversamplingStage
    {
        juce::Array<float> downTaps, upTaps;
        std::vector<HalfBandStage> channels;
        juce::AudioBuffer<float> lowerBuffer;
        juce::dsp::AudioBlock<float> lowerBlock; ///< The part of `lowerBuffer` that holds the current block.
    };

    size_t numChannels;
    std::vector<OversamplingStage> stages; ///< From the base rate outwards.
    bool isReady = false;
};
} // namespace ostrel
