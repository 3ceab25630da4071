#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace ostrel
{
/** One response, ready to play without latency on up to two channels, or the plain gain that stands in for one. It is
    built and destroyed off the audio thread. */
class HeadphoneFilter
{
public:
    static constexpr int maxChannels = 2;
    static constexpr size_t maxBlockSize = 256;

    /** No convolution: only a linear gain. */
    HeadphoneFilter(juce::int64 contentId, float linearGain);

    /** The response's first channel at its own level, trimmed of what lies under -80 dB at both ends. An empty response
        passes the signal. */
    HeadphoneFilter(juce::int64 contentId, const juce::AudioBuffer<float>& response, double sampleRate);

    juce::int64 getId() const noexcept { return id; }

    /** In samples, after trimming; 0 for a plain gain. */
    int getLength() const noexcept;

    /** Audio thread. Forgets the signal so far. */
    void reset() noexcept;

    /** Audio thread. Filters a block of any length in place. */
    void process(juce::dsp::AudioBlock<float> block) noexcept;

private:
    juce::int64 id;
    float gain = 1.0f;
    std::unique_ptr<juce::dsp::Convolution> convolution;
};
} // namespace ostrel
