#pragma once

#include <juce_dsp/juce_dsp.h>

namespace ostrel
{

/** Delays a stereo block by a whole number of samples, so that two paths stay aligned. */
class AlignmentDelay
{
public:
    /** Allocates. Not while the audio runs. */
    explicit AlignmentDelay(int maxDelayInSamples);

    /** Audio thread. A delay other than the last one starts from silence. */
    void process(juce::dsp::AudioBlock<float> block, int delayInSamples) noexcept;

    /** Audio thread. Forgets the samples that are on their way. */
    void reset() noexcept;

private:
    juce::AudioBuffer<float> memory;
    size_t delay = 0;
    size_t oldest = 0;
};

} // namespace ostrel
