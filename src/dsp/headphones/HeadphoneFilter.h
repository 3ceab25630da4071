#pragma once

#include "dsp/spectral/PartitionEngine.h"

#include <juce_dsp/juce_dsp.h>

#include <optional>
#include <span>

namespace ostrel
{
/** One response, ready to play without latency on one or two channels, or the plain gain that stands in for one. It is
    built and destroyed off the audio thread.

    It runs on the room's partitioned convolution, because `juce::dsp::Convolution` on FFTW allocates in every block. */
class HeadphoneFilter
{
public:
    static constexpr int maxChannels = 2;

    /** Blocks of this length, in step with the stream, cost least. */
    static constexpr int partitionSize = 256;

    /** No convolution: only a linear gain. */
    HeadphoneFilter(juce::int64 contentId, float linearGain);

    /** The response's first channel at its own level, trimmed of what lies under -80 dB at both ends. An empty response
        passes the signal. */
    HeadphoneFilter(juce::int64 contentId, const juce::AudioBuffer<float>& response);

    juce::int64 getId() const noexcept { return id; }

    /** In samples, after trimming; 0 for a plain gain. */
    int getLength() const noexcept { return length; }

    /** Audio thread. Forgets the signal so far. */
    void reset() noexcept;

    /** Audio thread. Filters a block of any length in place. */
    void process(juce::dsp::AudioBlock<float> block) noexcept;

private:
    struct Convolution
    {
        Convolution(std::span<const float> taps, const PartitionLayout& layout);

        InputHistory history;
        PartitionEngine engine;
    };

    juce::int64 id;
    float gain = 1.0f;
    int length = 0;
    std::optional<Convolution> convolution;
};
} // namespace ostrel
