/*
 * Turns band settings into biquad coefficients and computes the response of the whole chain from
 * them. Each setting is first bounded to what the JUCE designs can take, then the result is scaled
 * so that a0 is 1. Bands that are off, pass-through or reserved get the default coefficients,
 * which leave the signal unchanged.
 */
#include "dsp/eq/EQDesign.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace ostrel
{
namespace
{
constexpr double minFrequency = 2.0;
// Stays below half the rate, where the designs' tangent term runs to infinity; at 48 kHz the limit
// is 23952 Hz.
constexpr double maxFractionOfRate = 0.499;
constexpr double minQ = 0.01, maxQ = 1000.0;
constexpr double minGainDb = -100.0, maxGainDb = 60.0;
constexpr double curveFloorDb = -300.0;

// NaN is replaced first because std::clamp would let it through; infinities end up at the nearest
// limit.
double bounded(float value, float whenNotANumber, double lowest, double highest) noexcept
{
    return std::clamp(static_cast<double>(std::isnan(value) ? whenNotANumber : value), lowest, highest);
}

// JUCE returns b0, b1, b2, a0, a1, a2, while BiquadCoefficients has no a0 and takes it to be 1.
BiquadCoefficients normalised(const std::array<double, 6>& secondOrder) noexcept
{
    const auto [b0, b1, b2, a0, a1, a2] = secondOrder;
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// With b2 and a2 at zero, a first-order filter runs in the same biquad as the others.
BiquadCoefficients normalised(const std::array<double, 4>& firstOrder) noexcept
{
    const auto [b0, b1, a0, a1] = firstOrder;
    return {b0 / a0, b1 / a0, 0.0, a1 / a0, 0.0};
}
} // namespace

BiquadCoefficients makeCoefficients(const EQBandParams& band, double sampleRate) noexcept
{
    // A rate this low, including the 0 a filter bank has before prepare, would put the upper
    // frequency limit below the lower one, which std::clamp does not allow.
    if (!band.on || maxFractionOfRate * sampleRate < minFrequency)
        return {};

    constexpr EQBandParams defaults;
    const auto frequency = bounded(band.frequency, defaults.frequency, minFrequency, maxFractionOfRate * sampleRate);
    const auto q = bounded(band.Q, defaults.Q, minQ, maxQ);
    // The designs take a linear amplitude factor, not decibels: +20 dB gives 10 and -20 dB gives
    // 0.1.
    const auto gain = std::pow(10.0, bounded(band.gain, defaults.gain, minGainDb, maxGainDb) / 20.0);

    using Design = juce::dsp::IIR::ArrayCoefficients<double>;
    using enum EQFilterType;

    // clang-format off
    switch (band.type)
    {
        case highPass:           return normalised(Design::makeHighPass(sampleRate, frequency, q));
        case firstOrderHighPass: return normalised(Design::makeFirstOrderHighPass(sampleRate, frequency));
        case lowShelf:           return normalised(Design::makeLowShelf(sampleRate, frequency, q, gain));
        case bandPass:           return normalised(Design::makeBandPass(sampleRate, frequency, q));
        case allPass:            return normalised(Design::makeAllPass(sampleRate, frequency, q));
        case firstOrderAllPass:  return normalised(Design::makeFirstOrderAllPass(sampleRate, frequency));
        case notch:              return normalised(Design::makeNotch(sampleRate, frequency, q));
        case peak:               return normalised(Design::makePeakFilter(sampleRate, frequency, q, gain));
        case highShelf:          return normalised(Design::makeHighShelf(sampleRate, frequency, q, gain));
        case firstOrderLowPass:  return normalised(Design::makeFirstOrderLowPass(sampleRate, frequency));
        case lowPass:            return normalised(Design::makeLowPass(sampleRate, frequency, q));
        // These leave the switch for the default return. With no default label, the compiler can
        // warn when a new type is not handled.
        case passThrough:
        case reserved:           break;
    }
    // clang-format on

    return {};
}

EQCoefficients computeBandCoefficients(const EQBands& bands, double sampleRate) noexcept
{
    EQCoefficients coefficients;
    std::ranges::transform(bands, coefficients.begin(),
                           [sampleRate](const auto& band) { return makeCoefficients(band, sampleRate); });
    return coefficients;
}

double computeLevelDb(const EQCoefficients& coefficients, double frequency, double sampleRate) noexcept
{
    // This is z^-1 on the unit circle: at a quarter of the rate, 12 kHz at 48 kHz, the angle is
    // -pi/2 and the value is -i.
    const auto delay = std::polar(1.0, -2.0 * std::numbers::pi * frequency / sampleRate);
    auto magnitude = 1.0;

    // The bands run in series, so their magnitudes multiply. Both polynomials are evaluated in
    // nested form, which needs no square of the delay.
    for (const auto& [b0, b1, b2, a1, a2] : coefficients)
        magnitude *= std::abs(b0 + (b1 + b2 * delay) * delay) / std::abs(1.0 + (a1 + a2 * delay) * delay);

    // A magnitude of zero, as at a notch's centre, gives -300 dB instead of minus infinity.
    return juce::Decibels::gainToDecibels(magnitude, curveFloorDb);
}
} // namespace ostrel
