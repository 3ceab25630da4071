#include "tools/apo/Example.h"

#include <array>
#include <cmath>
#include <numbers>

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
constexpr std::array pickingPattern{0, 2, 1, 3, 2, 1, 3, 2};

/** A string plucked near its end: harmonics that are the weaker, and die the sooner, the higher they lie. */
double pluck(double frequency, double time)
{
    constexpr int numHarmonics = 24;
    constexpr double level = 0.09, pluckPosition = 0.15, attackSeconds = 0.002;
    auto sum = 0.0;

    for (int harmonic = 1; harmonic <= numHarmonics; ++harmonic)
        sum += std::sin(std::numbers::pi * harmonic * pluckPosition) / harmonic
               * std::exp(-time * (2.0 + 1.5 * harmonic))
               * std::sin(2.0 * std::numbers::pi * harmonic * frequency * time);

    return level * sum * std::min(1.0, time / attackSeconds) * (1.0 - time / noteSeconds);
}

void addNote(std::vector<Frame>& frames, int sampleRate, int step, int note, double pan)
{
    const auto frequency = 440.0 * std::exp2((note - 69) / 12.0);
    const auto start = static_cast<size_t>(step * secondsPerStep * sampleRate);
    const auto length = static_cast<size_t>(noteSeconds * sampleRate);
    frames.resize(std::max(frames.size(), start + length));

    for (size_t i = 0; i < length; ++i)
    {
        const auto sample = pluck(frequency, static_cast<double>(i) / sampleRate);
        frames[start + i].left += static_cast<float>(sample * std::sqrt(1.0 - pan));
        frames[start + i].right += static_cast<float>(sample * std::sqrt(pan));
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

    for (const auto note : chords.back().picked)
        addNote(frames, sampleRate, step, note, centre);

    return frames;
}
} // namespace ostrel::tools
