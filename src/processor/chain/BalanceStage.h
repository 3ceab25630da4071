#pragma once

#include "processor/chain/RampedGain.h"

namespace ostrel
{

/** Leans a stereo signal to one side by turning the other down, to -12 dB at most.
    The balance runs from -1 (left) to 1 (right). Audio thread, or while the audio is stopped.
*/
class BalanceStage
{
public:
    /** Jumps to the balance. */
    void prepare(double sampleRate, float balance) noexcept
    {
        left.prepare(sampleRate, gainWhenLeaningAway(balance));
        right.prepare(sampleRate, gainWhenLeaningAway(-balance));
    }

    /** Ramps to the balance. */
    void process(juce::dsp::AudioBlock<float> block, float balance) noexcept
    {
        left.process(block.getSingleChannelBlock(0), gainWhenLeaningAway(balance));
        right.process(block.getSingleChannelBlock(1), gainWhenLeaningAway(-balance));
    }

private:
    static constexpr float farSideGain = 0.25118864f; // -12 dB

    static float gainWhenLeaningAway(float amount) noexcept
    {
        return 1.0f + std::max(amount, 0.0f) * (farSideGain - 1.0f);
    }

    RampedGain left, right;
};

} // namespace ostrel
