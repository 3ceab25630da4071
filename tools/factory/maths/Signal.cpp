/*
 * Moves between samples and spectra with FFTW, and builds filters and level measurements on that.
 * Convolution multiplies two spectra, the minimum-phase design goes back and forth by way of the
 * cepstrum, and PowerSpectrum sums squared bins that its level methods later average. The cached
 * plans are the only state that separate calls share; the transforms themselves run on buffers of
 * each call's own.
 */
#include "tools/factory/maths/Signal.h"

#include <algorithm>
#include <bit>
#include <fftw3.h>
#include <map>
#include <mutex>
#include <numbers>

namespace ostrel::tools
{
namespace
{

struct Plans
{
    fftw_plan forward, inverse;
};

/** Estimated plans that ignore alignment: they alone give the same bits on every run. */
Plans getPlans(size_t size)
{
    static std::mutex mutex;
    static auto& plans = *new std::map<size_t, Plans>; // FFTW's plans live as long as the process
    // FFTW's planner is not thread-safe, so the lock covers planning. Executing a finished plan on
    // other arrays is, which lets the callers do so after the lock is gone.
    const std::scoped_lock lock(mutex);

    if (!plans.contains(size))
    {
        constexpr auto flags = FFTW_ESTIMATE | FFTW_UNALIGNED;
        Signal signal(size);
        Spectrum spectrum(size / 2 + 1);
        auto* bins = reinterpret_cast<fftw_complex*>(spectrum.data());
        plans[size] = {fftw_plan_dft_r2c_1d(static_cast<int>(size), signal.data(), bins, flags),
                       fftw_plan_dft_c2r_1d(static_cast<int>(size), bins, signal.data(), flags)};
    }
    return plans[size];
}

} // namespace

Spectrum toSpectrum(std::span<const double> signal, size_t size)
{
    Signal padded(size);
    std::copy_n(signal.begin(), std::min(size, signal.size()), padded.begin());
    Spectrum spectrum(size / 2 + 1);
    fftw_execute_dft_r2c(getPlans(size).forward, padded.data(), reinterpret_cast<fftw_complex*>(spectrum.data()));
    return spectrum;
}

Signal toSignal(Spectrum spectrum)
{
    // 513 bins give back 1024 samples. FFTW's complex-to-real transform overwrites its input,
    // hence the spectrum taken by value.
    Signal signal(2 * (spectrum.size() - 1));
    fftw_execute_dft_c2r(getPlans(signal.size()).inverse, reinterpret_cast<fftw_complex*>(spectrum.data()),
                         signal.data());
    for (auto& sample : signal)
        sample /= static_cast<double>(signal.size());
    return signal;
}

Signal convolve(const Signal& a, const Signal& b)
{
    // Room for the whole result keeps the circular product from wrapping round: 1000 and 500
    // samples need 1499, which becomes 2048.
    const auto numSamples = a.size() + b.size() - 1, size = std::bit_ceil(numSamples);
    auto product = toSpectrum(a, size);
    std::ranges::transform(product, toSpectrum(b, size), product.begin(), std::multiplies{});
    auto result = toSignal(std::move(product));
    result.resize(numSamples);
    return result;
}

void addTo(Signal& target, std::span<const double> source, double gain, size_t offset)
{
    for (size_t i = 0; i < source.size() && offset + i < target.size(); ++i)
        target[offset + i] += gain * source[i];
}

void fadeOut(Signal& signal, size_t numSamples)
{
    // Counts back from the end. With 3 samples the factors are 0.15 for the last one, then 0.5 and
    // 0.85. numSamples must not exceed the signal's length.
    for (size_t i = 0; i < numSamples; ++i)
        signal[signal.size() - 1 - i] *=
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i + 1) / static_cast<double>(numSamples + 1));
}

Spectrum makeMinimumPhaseSpectrum(const Curve& curve, double sampleRate, size_t size)
{
    Spectrum logMagnitude(size / 2 + 1);
    const auto binHz = sampleRate / static_cast<double>(size);
    for (size_t bin = 0; bin < logMagnitude.size(); ++bin) // curves over a logarithmic axis have no value at 0 Hz
        logMagnitude[bin] = curve(std::max(static_cast<double>(bin), 0.5) * binHz) * std::numbers::ln10 / 20.0;

    // The logarithm of the magnitude is real and even, and so is its cepstrum. Dropping the later
    // half and doubling what lies between 0 and N/2 folds negative time onto positive, which adds
    // the minimum phase as an imaginary part. Samples 0 and N/2 are their own mirror images and
    // stay single.
    auto cepstrum = toSignal(std::move(logMagnitude));
    cepstrum.resize(size / 2 + 1);
    for (size_t i = 1; i < size / 2; ++i)
        cepstrum[i] *= 2.0;

    auto spectrum = toSpectrum(cepstrum, size);
    for (auto& bin : spectrum)
        bin = std::exp(bin);
    return spectrum;
}

Signal makeMinimumPhaseFilter(const Curve& curve, double sampleRate, size_t numTaps)
{
    constexpr size_t roomAgainstAliasing = 4;
    // 1000 taps are designed with 4096 points, because a short cepstrum would wrap round in time.
    // The cut that follows is softened over the last quarter of the taps.
    auto filter = toSignal(makeMinimumPhaseSpectrum(curve, sampleRate, std::bit_ceil(numTaps) * roomAgainstAliasing));
    filter.resize(numTaps);
    fadeOut(filter, numTaps / 4);
    return filter;
}

PowerSpectrum::PowerSpectrum(size_t transformSize, double sampleRate)
    : power(transformSize / 2 + 1), binHz(sampleRate / static_cast<double>(transformSize))
{}

void PowerSpectrum::add(std::span<const double> signal, double weight)
{
    const auto spectrum = toSpectrum(signal, 2 * (power.size() - 1));
    for (size_t bin = 0; bin < power.size(); ++bin)
        power[bin] += weight * std::norm(spectrum[bin]);
}

double PowerSpectrum::getPinkLevel(double lowHz, double highHz) const
{
    // Pink noise has equal power per octave, so each bin weighs 1/bin and bin 0 must stay out. A
    // band narrower than a bin still reads one, since the last is never below the first.
    const auto first = std::max<size_t>(1, static_cast<size_t>(std::lround(lowHz / binHz)));
    const auto last = std::clamp(static_cast<size_t>(std::lround(highHz / binHz)), first, power.size() - 1);
    auto sum = 0.0, weights = 0.0;
    for (auto bin = first; bin <= last; ++bin)
    {
        sum += power[bin] / static_cast<double>(bin);
        weights += 1.0 / static_cast<double>(bin);
    }
    return powerToDecibels(sum / weights);
}

double PowerSpectrum::getBandLevel(double centreHz, double octaves) const
{
    const auto edge = std::exp2(octaves / 2.0);
    return getPinkLevel(centreHz / edge, centreHz * edge);
}

Curve PowerSpectrum::smooth(double octaves, double lowHz, double highHz) const
{
    constexpr auto pointsPerOctave = 12.0;
    // From 20 Hz to 20 kHz this makes 120 points, the last near 19.3 kHz, whose level holds from
    // there on.
    std::vector<double> levels(static_cast<size_t>(std::log2(highHz / lowHz) * pointsPerOctave) + 1);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = getBandLevel(lowHz * std::exp2(static_cast<double>(i) / pointsPerOctave), octaves);

    return [levels, lowHz](double hz) { return interpolate(levels, std::log2(hz / lowHz) * pointsPerOctave); };
}

double interpolate(std::span<const double> values, double index)
{
    // Clamping first also lets minus infinity, the logarithm of 0 Hz in a smoothed curve, read the
    // first value. At the last index both neighbours are the same.
    const auto held = std::clamp(index, 0.0, static_cast<double>(values.size() - 1));
    const auto below = static_cast<size_t>(held), above = std::min(below + 1, values.size() - 1);
    return std::lerp(values[below], values[above], held - static_cast<double>(below));
}

std::vector<std::vector<float>> toFloats(std::span<const Signal> signals)
{
    std::vector<std::vector<float>> result;
    for (const auto& signal : signals)
        result.emplace_back(signal.begin(), signal.end());
    return result;
}

double decibelsToGain(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

double powerToDecibels(double power)
{
    return 10.0 * std::log10(power);
}

} // namespace ostrel::tools
