/*
 * Ramps a block's gain linearly, one step per sample, between silence and full level. The level
 * carries over between blocks, so a fade may span many of them.
 */
#include "dsp/SwitchFade.h"

namespace ostrel
{

namespace
{

constexpr double fadeSeconds = 0.1;

} // namespace

// At 48 kHz the length is 4800 steps; the minimum of 1 keeps the division in process valid.
SwitchFade::SwitchFade(Start start, double sampleRate) noexcept
    : length(std::max(1, static_cast<int>(fadeSeconds * sampleRate))), level(start == Start::silent ? 0 : length)
{}

void SwitchFade::process(juce::dsp::AudioBlock<float> block, bool sourceIsWanted) noexcept
{
    if (sourceIsWanted && isAtFullLevel())
        return;

    // A running fade-in keeps climbing even if its source is no longer wanted.
    const auto step = sourceIsWanted || fadingIn ? 1 : -1;
    const auto numSamples = static_cast<int>(block.getNumSamples());
    const auto levelAfter = [&](int samples) { return std::clamp(level + step * samples, 0, length); };

    for (std::size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* const samples = block.getChannelPointer(channel);

        for (int i = 0; i < numSamples; ++i)
            samples[i] *= static_cast<float>(levelAfter(i + 1)) / static_cast<float>(length);
    }

    // Stored only after the loop, so that every channel gets the same ramp.
    level = levelAfter(numSamples);
    fadingIn = fadingIn && !isAtFullLevel();
}

} // namespace ostrel
