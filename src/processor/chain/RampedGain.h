#pragma once

#include <juce_dsp/juce_dsp.h>

namespace ostrel
{

/** A gain that follows its target along a straight line of 50 ms. Audio thread, or while the audio is stopped. */
class RampedGain
{
public:
    /** Jumps to the gain, which is linear. */
    void prepare(double sampleRate, float gain) noexcept
    {
        value.reset(sampleRate, rampSeconds);
        value.setCurrentAndTargetValue(gain);
    }

    /** Multiplies every channel. A target other than the last one starts a new ramp from where the gain is. */
    void process(juce::dsp::AudioBlock<float> block, float target) noexcept
    {
        value.setTargetValue(target);
        block.multiplyBy(value);
    }

    /** Whether the gain has arrived at that value. */
    bool restsAt(float gain) const noexcept { return !value.isSmoothing() && value.getTargetValue() == gain; }

private:
    static constexpr double rampSeconds = 0.05;

    juce::SmoothedValue<float> value{1.0f};
};

} // namespace ostrel
