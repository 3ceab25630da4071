/*
 * Synthesises a short guitar-like piece as stereo frames. composeExample() walks through the
 * chords step by step, and addNote() mixes each note from pluck() into the growing buffer at the
 * time of its step. Notes last longer than a step, so they overlap and are summed.
 */
#include "tools/apo/Example.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

namespace ostrel::tools
{
namespace
{
constexpr double secondsPerStep = 0.21, noteSeconds = 1.2;
constexpr double left = 0.0, centre = 0.5, right = 1.0;

/** As MIDI notes: a bass, and the four that are picked above it. */
struct Chord
{
    int bass;
    std::array<int, 4> picked;
};

constexpr std::array chords{Chord{45, {57, 60, 64, 71}}, Chord{41, {57, 60, 65, 67}}, Chord{43, {59, 62, 67, 69}},
                            Chord{48, {60, 64, 67, 74}}};
// Indices into Chord::picked, one per step: the first chord is played as 57, 64, 60, 71, 64, 60,
// 71, 64.
constexpr std::array pickingPattern{0, 2, 1, 3, 2, 1, 3, 2};

/** A string plucked near its end: harmonics that are the weaker, and die the sooner, the higher they lie. */
std::vector<double> pluck(double frequency, int sampleRate)
{
    constexpr int numHarmonics = 24;
    constexpr double level = 0.2, pluckPosition = 0.15, lowestDecayRate = 2.0, decayRatePerHarmonic = 1.5;
    std::vector<double> samples(static_cast<size_t>(noteSeconds * sampleRate));

    for (int harmonic = 1; harmonic <= numHarmonics; ++harmonic)
    {
        // The real part is the decay per second, 3.5 for the first harmonic and 38 for the 24th;
        // the imaginary part is the angular frequency.
        const std::complex<double> pole(-(lowestDecayRate + decayRatePerHarmonic * harmonic),
                                        2.0 * std::numbers::pi * harmonic * frequency);
        const auto step = std::exp(pole / static_cast<double>(sampleRate));
        // The sine depends on where the string is plucked: at 0.15 of its length the 20th harmonic
        // vanishes.
        std::complex<double> phasor = level * std::sin(std::numbers::pi * harmonic * pluckPosition) / harmonic;

        for (auto& sample : samples)
            sample += std::exchange(phasor, phasor * step).imag();
    }

    return samples;
}

void addNote(std::vector<Frame>& frames, int sampleRate, int step, int note, double pan)
{
    // Equal temperament around A at 440 Hz: note 57 gives 220 Hz, note 45 gives 110 Hz.
    const auto samples = pluck(440.0 * std::exp2((note - 69) / 12.0), sampleRate);
    const auto start = static_cast<size_t>(step * secondsPerStep * sampleRate);
    frames.resize(std::max(frames.size(), start + samples.size()));

    for (size_t i = 0; i < samples.size(); ++i)
    {
        // A linear fade to almost zero, since the low harmonics would otherwise be cut off audibly
        // at the end.
        const auto damped = samples[i] * (1.0 - static_cast<double>(i) / static_cast<double>(samples.size()));
        // Square roots keep the power equal across the panorama: the centre gives both sides about
        // 0.71.
        frames[start + i].left += static_cast<float>(damped * std::sqrt(1.0 - pan));
        frames[start + i].right += static_cast<float>(damped * std::sqrt(pan));
    }
}
} // namespace

std::vector<Frame> composeExample(int sampleRate)
{
    std::vector<Frame> frames;
    int step = 0;

    for (const auto& chord : chords)
    {
        addNote(frames, sampleRate, step, chord.bass, centre);

        for (const auto string : pickingPattern)
        {
            addNote(frames, sampleRate, step, chord.picked[string], step % 2 == 0 ? left : right);
            ++step;
        }
    }

    // Step 32 by now: the last chord's picked notes sound together from 6.72 to 7.92 seconds.
    for (const auto note : chords.back().picked)
        addNote(frames, sampleRate, step, note, centre);

    return frames;
}
} // namespace ostrel::tools
