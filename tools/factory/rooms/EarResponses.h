#pragma once

#include "tools/factory/maths/Signal.h"

namespace ostrel::tools
{

/** What the ears hear of a click on either input, and the figures that a playback system's file gives about it. */
struct EarResponses
{
    /** This response and another at some gain, as one. */
    EarResponses plus(const EarResponses& other, double gain = 1.0) const;

    /** The power at an ear for music, which lies half-way between one signal on both inputs and two unrelated ones. */
    PowerSpectrum getPowerForMusic() const;

    /** T60 in seconds, from the slope of Schroeder's backward integral between -5 and -35 dB (ISO 3382): the mean of
        the value for all sound and that for the octaves at 500 Hz and 1 kHz, which is some 10% longer.
    */
    double measureReverberationTime() const;

    int sampleRate = 0;
    Pair<Pair<Signal>> ears; ///< by input, then by ear; all of one length
};

/** K0 to K5 of the convolver's loudness polynomial, fitted so that the ambience leaves the level where it is at 1. */
std::array<double, 6> fitLoudnessModel(const EarResponses& direct, const EarResponses& diffuse, double t60);

} // namespace ostrel::tools
