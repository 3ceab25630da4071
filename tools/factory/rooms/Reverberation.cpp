#include "tools/factory/rooms/Reverberation.h"

#include "tools/factory/maths/SphericalHarmonics.h"
#include "tools/factory/rooms/ImageSources.h"

#include <utility>

namespace ostrel::tools
{
namespace
{

/** Noise is drawn in whole steps of this, which are an even number of samples at both rates. */
constexpr double stepInSeconds = 0.1;

/** The tail is followed until its slowest octave has fallen this far, or as long as the convolver plays. */
constexpr double tailDepthDb = 75.0, longestTailInSeconds = 1.9;

/** Between these the two ears' tails go from alike to unrelated. */
constexpr double coherentHz = 40.0, incoherentHz = 150.0;

double roundUpToStep(double seconds)
{
    return std::ceil(seconds / stepInSeconds) * stepInSeconds;
}

} // namespace

Reverberation::Reverberation(const Room& roomToUse, const Loudspeakers& loudspeakersToUse, int rate, unsigned seed)
    : room(roomToUse), loudspeakers(loudspeakersToUse), sampleRate(rate), seeds(seed)
{}

std::vector<Signal> Reverberation::renderScattered(size_t numSamples)
{
    auto envelopes = makeEnvelopes(0, numSamples);
    const auto scatteringPerSample = room.getScatteringPerMetre() * speedOfSound / sampleRate;
    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto sinceDirect = static_cast<double>(i - std::min(i, directSoundSample));
        const auto scattered = std::sqrt(1.0 - std::exp(-scatteringPerSample * sinceDirect));
        for (auto& envelope : envelopes)
            envelope[i] *= scattered;
    }

    const auto seconds = roundUpToStep(static_cast<double>(numSamples) / sampleRate);
    std::vector field(getChannelCount(lowOrder), Signal(numSamples));
    for (size_t channel = 0; channel < field.size(); ++channel) // in SN3D each order holds the field's energy once
        addTo(field[channel], shape(drawNoise(seconds), seconds, envelopes),
              1.0 / std::sqrt(2 * getOrderOfChannel(channel) + 1));
    return field;
}

Pair<Signal> Reverberation::renderTail(size_t firstSample, double share)
{
    auto slowest = HUGE_VAL;
    for (size_t band = 0; band < Bands{}.size(); ++band)
        slowest = std::min(slowest, room.getDecayPerMetre(band));

    const auto decibelsPerSecond = powerToDecibels(std::numbers::e) * slowest * speedOfSound;
    const auto seconds = std::min(roundUpToStep(tailDepthDb / decibelsPerSecond), longestTailInSeconds);
    const auto numSamples = static_cast<size_t>(std::lround(seconds * sampleRate));
    const auto envelopes = makeEnvelopes(firstSample, numSamples);

    Pair<Spectrum> noise{drawNoise(seconds), drawNoise(seconds)};
    for (size_t bin = 0; bin < noise[1].size(); ++bin)
    {
        const auto unrelated = smoothStep(coherentHz, incoherentHz, static_cast<double>(bin) / seconds);
        noise[1][bin] = noise[0][bin] * std::polar(1.0, unrelated * std::arg(noise[1][bin]));
    }

    Pair<Signal> tails{Signal(numSamples), Signal(numSamples)};
    for (size_t ear = 0; ear < tails.size(); ++ear)
    {
        addTo(tails[ear], shape(noise[ear], seconds, envelopes), std::sqrt(share));
        fadeOut(tails[ear], numSamples / 8);
    }
    return tails;
}

Reverberation::Envelopes Reverberation::makeEnvelopes(size_t firstSample, size_t numSamples) const
{
    // Images fill space evenly, one to a room's volume, so each metre of path brings 4 pi r^2 / V of them, and each
    // arrives with (distance / r)^2 of the direct sound's energy.
    const auto metresPerSample = speedOfSound / sampleRate;
    const auto energyPerSample =
        4.0 * std::numbers::pi * std::pow(loudspeakers.distance, 2.0) / room.getVolume() * metresPerSample;
    const auto firstPath = loudspeakers.distance + metresPerSample * static_cast<double>(firstSample);

    Envelopes envelopes;
    for (size_t band = 0; band < envelopes.size(); ++band)
    {
        const auto decay = room.getDecayPerMetre(band);
        const auto step = std::exp(-0.5 * decay * metresPerSample);
        auto gain = std::sqrt(energyPerSample * loudspeakers.getMeanDirectivity(band) * std::exp(-decay * firstPath));
        envelopes[band].resize(numSamples);
        for (auto& value : envelopes[band])
            value = std::exchange(gain, gain * step);
    }
    return envelopes;
}

Spectrum Reverberation::drawNoise(double seconds)
{
    // Equal magnitudes and random phases: white and of variance 1, without the ripple of a sequence of random samples.
    const auto numSamples = std::round(seconds * sampleRate);
    std::mt19937 random(seeds());
    Spectrum noise(static_cast<size_t>(numSamples) / 2 + 1);
    for (auto& bin : noise)
        bin = std::polar(std::sqrt(numSamples),
                         2.0 * std::numbers::pi * static_cast<double>(random()) / static_cast<double>(random.max()));
    return noise;
}

Signal Reverberation::shape(const Spectrum& noise, double seconds, const Envelopes& envelopes)
{
    // Every bin is shared between its two nearest bands, so that the bands add up to the noise again.
    std::vector bands(envelopes.size(), Spectrum(noise.size()));
    for (size_t bin = 1; bin < noise.size(); ++bin)
    {
        const auto position =
            std::clamp(getBandPosition(static_cast<double>(bin) / seconds), 0.0, static_cast<double>(bands.size() - 1));
        const auto below = std::min(static_cast<size_t>(position), bands.size() - 2);
        bands[below + 1][bin] = noise[bin] * (position - static_cast<double>(below));
        bands[below][bin] = noise[bin] - bands[below + 1][bin];
    }

    Signal result(envelopes.front().size());
    for (size_t band = 0; band < bands.size(); ++band)
    {
        const auto signal = toSignal(std::move(bands[band]));
        for (size_t i = 0; i < result.size(); ++i)
            result[i] += signal[i] * envelopes[band][i];
    }
    return result;
}

} // namespace ostrel::tools
