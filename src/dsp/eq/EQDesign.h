#pragma once

#include "dsp/eq/EQBandParams.h"

namespace ostrel
{
/** H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). The default passes the signal. */
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

using EQCoefficients = std::array<BiquadCoefficients, numEQBands>;

/** The band's filter after Bristow-Johnson's Audio EQ Cookbook; a band that is off passes the signal. The filter is
    stable whatever the band holds: the design takes 2 Hz to just under half the rate, a Q of 0.01 to 1000 and -100 to
    +60 dB, and the nearest of these for anything else. Any thread; does not allocate. */
BiquadCoefficients makeCoefficients(const EQBandParams& band, double sampleRate) noexcept;

/** `makeCoefficients` of every band: what is heard is also what the response curves draw. */
EQCoefficients computeBandCoefficients(const EQBands& bands, double sampleRate) noexcept;

/** The level of all bands in series at one frequency in Hz, for a response curve. Finite even inside a notch. */
double computeLevelDb(const EQCoefficients& coefficients, double frequency, double sampleRate) noexcept;
} // namespace ostrel
