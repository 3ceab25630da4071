#pragma once

#include <array>
#include <complex>
#include <functional>
#include <span>
#include <vector>

namespace ostrel::tools
{

using Signal = std::vector<double>;

/** Bins 0 to N/2 of an N-point transform; N is even. */
using Spectrum = std::vector<std::complex<double>>;

/** Left, then right: of the ears or of the loudspeakers. */
template <typename T>
using Pair = std::array<T, 2>;

/** A level in dB for every frequency in Hz. */
using Curve = std::function<double(double)>;

/** The rates that content is made for. */
inline constexpr std::array<int, 2> contentRates{44100, 48000};

/** The unnormalised transform of a signal that is cut or zero-extended to `size`. Any thread, as all below. */
Spectrum toSpectrum(std::span<const double> signal, size_t size);

/** The inverse of toSpectrum(). */
Signal toSignal(Spectrum spectrum);

/** The whole linear convolution. */
Signal convolve(const Signal& a, const Signal& b);

/** Adds gain x source to the target from `offset` on; what does not fit is dropped. */
void addTo(Signal& target, std::span<const double> source, double gain = 1.0, size_t offset = 0);

/** Takes the last samples down to zero along half a cosine. */
void fadeOut(Signal& signal, size_t numSamples);

/** The minimum-phase spectrum of `size` points that follows the curve, by folding the real cepstrum. */
Spectrum makeMinimumPhaseSpectrum(const Curve& curve, double sampleRate, size_t size);

/** The minimum-phase filter of `numTaps` that follows the curve. */
Signal makeMinimumPhaseFilter(const Curve& curve, double sampleRate, size_t numTaps);

/** A spectrum of power, from 0 Hz to half the sample rate, to which signals can be added. */
class PowerSpectrum
{
public:
    PowerSpectrum(size_t transformSize, double sampleRate);

    void add(std::span<const double> signal, double weight = 1.0);

    /** The level in dB of pink noise between two frequencies, relative to a flat spectrum of 1. */
    double getPinkLevel(double lowHz = 20.0, double highHz = 20000.0) const;

    /** The same in a band of `octaves` around a frequency. */
    double getBandLevel(double centreHz, double octaves) const;

    /** The band levels as a curve, which is held constant outside the two frequencies. */
    Curve smooth(double octaves, double lowHz, double highHz) const;

private:
    std::vector<double> power;
    double binHz;
};

/** The value at a fractional index, on the straight line between its neighbours; the ends are held. */
double interpolate(std::span<const double> values, double index);

std::vector<std::vector<float>> toFloats(std::span<const Signal> signals);

double decibelsToGain(double decibels);
double powerToDecibels(double power);

} // namespace ostrel::tools
