#include "dsp/eq/EQFilterBank.h"

#include <cmath>

namespace ostrel
{
namespace
{
/** -180 dB. A state that has decayed this far becomes zero, so it never turns denormal and a flat band comes to rest.
 */
constexpr double negligibleState = 1.0e-9;

bool hasNoEffect(const EQBandParams& band) noexcept
{
    using enum EQFilterType;
    const auto usesGain = band.type == peak || band.type == lowShelf || band.type == highShelf;
    return !band.on || band.type == passThrough || band.type == reserved || (usesGain && band.gain == 0.0f);
}
} // namespace

void EQFilterBank::prepare(double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    setBands(bands);
    reset();
}

void EQFilterBank::setBands(const EQBands& newBands) noexcept
{
    bands = newBands;

    for (size_t i = 0; i < sections.size(); ++i)
    {
        if (!bands[i].on)
            sections[i] = {};

        sections[i].coefficients = makeCoefficients(bands[i], sampleRate);
        sections[i].isFlat = hasNoEffect(bands[i]);
    }
}

void EQFilterBank::reset() noexcept
{
    for (auto& section : sections)
        section.z1 = section.z2 = {};
}

void EQFilterBank::process(juce::dsp::AudioBlock<float> block) noexcept
{
    for (auto& section : sections)
    {
        if (section.isIdle())
            continue;

        if (block.getNumChannels() >= 2)
            section.process<2>(block);
        else if (block.getNumChannels() == 1)
            section.process<1>(block);
    }
}

// A band that was just pulled back to 0 dB rings out first: dropping its state would be a step.
bool EQFilterBank::Section::isIdle() const noexcept
{
    constexpr std::array<double, 2> silent{};
    return isFlat && z1 == silent && z2 == silent;
}

// The channels share one loop, so that each one's recursion runs while the other's waits for its result.
template <size_t NumChannels>
void EQFilterBank::Section::process(const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto [b0, b1, b2, a1, a2] = coefficients;
    auto s1 = z1, s2 = z2;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        for (size_t channel = 0; channel < NumChannels; ++channel)
        {
            auto& sample = block.getChannelPointer(channel)[i];
            const auto x = static_cast<double>(sample);
            const auto y = b0 * x + s1[channel];
            s1[channel] = b1 * x + s2[channel] - a1 * y;
            s2[channel] = b2 * x - a2 * y;
            sample = static_cast<float>(y);
        }
    }

    for (size_t channel = 0; channel < z1.size(); ++channel)
    {
        const auto isRinging = channel < NumChannels && std::abs(s1[channel]) + std::abs(s2[channel]) > negligibleState;
        z1[channel] = isRinging ? s1[channel] : 0.0;
        z2[channel] = isRinging ? s2[channel] : 0.0;
    }
}
} // namespace ostrel
