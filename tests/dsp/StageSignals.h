/*
 * Builds, plays and measures test audio for the DSP stages. Signals come from makeAudio, pass
 * through a stage in blocks by way of playInBlocks, and are then compared with a directly computed
 * result, either by error energy or by the level of one frequency. The random parts are seeded, so
 * a run can be repeated exactly.
 */
#pragma once

#include "tests/support/ReferenceMaths.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <numbers>

namespace ostrel::test
{
using Audio = juce::AudioBuffer<float>;
using Block = juce::dsp::AudioBlock<float>;

// Fills channel 0 from start to end, then channel 1, and so on. Generators that carry state, such
// as the one in makeNoise, depend on this order.
template <typename SampleAt>
Audio makeAudio(int numChannels, int length, SampleAt sampleAt)
{
    Audio audio(numChannels, length);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < length; ++i)
            audio.setSample(channel, i, static_cast<float>(sampleAt(channel, i)));

    return audio;
}

inline Audio makeNoise(int numChannels, int length, int seed = 1)
{
    // One generator runs on through the channels, so they differ from each other. nextFloat lies
    // in [0, 1), which puts the samples in [-0.5, 0.5).
    return makeAudio(numChannels, length,
                     [random = juce::Random(seed)](int, int) mutable { return random.nextFloat() - 0.5f; });
}

/** Whether every sample is finite. */
inline bool isFinite(const Audio& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (!std::isfinite(audio.getSample(channel, i)))
                return false;

    return true;
}

/** Stands for a new length, from 0 to 700, with every block. */
inline constexpr int randomLengths = 0;

// Works in place on its own copy, so the caller's input is still there to compare with.
template <typename Process>
Audio playInBlocks(Audio audio, int blockLength, Process process)
{
    // The constant seed gives two plays of equally long audio the same block lengths, so that
    // their outputs can be compared bit by bit.
    juce::Random random(7);

    for (int start = 0, length = 0; start < audio.getNumSamples(); start += length)
    {
        // A drawn length may be 0: the stage then gets an empty block and start stays put until
        // the next draw. The last block is cut to what is left, e.g. 10000 samples in blocks of
        // 4097 end with one of 1806.
        length =
            std::min(blockLength == randomLengths ? random.nextInt(701) : blockLength, audio.getNumSamples() - start);
        process(Block(audio).getSubBlock(static_cast<size_t>(start), static_cast<size_t>(length)));
    }

    return audio;
}

/** Every channel through one response, sample by sample. */
AMBIREX_REFERENCE_MATHS inline Audio convolveDirectly(const Audio& input, const std::vector<double>& response,
                                                      int delay = 0)
{
    Audio output(input.getNumChannels(), input.getNumSamples());

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
    {
        const auto* in = input.getReadPointer(channel);
        auto* out = output.getWritePointer(channel);

        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            auto sum = 0.0;

            // The bound is negative while i < delay, which leaves those samples at 0. With a delay
            // of 256, out[256] is response[0] * in[0].
            for (int k = 0; k <= std::min(i - delay, static_cast<int>(response.size()) - 1); ++k)
                sum += response[static_cast<size_t>(k)] * in[i - delay - k];

            out[i] = static_cast<float>(sum);
        }
    }

    return output;
}

/** The energy of the difference against that of the expected signal. */
inline double getErrorDb(const Audio& actual, const Audio& expected)
{
    auto error = 0.0, energy = 0.0;

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
    {
        for (int i = 0; i < expected.getNumSamples(); ++i)
        {
            error += std::pow(actual.getSample(channel, i) - expected.getSample(channel, i), 2);
            energy += std::pow(expected.getSample(channel, i), 2);
        }
    }

    return 10.0 * std::log10(error / energy);
}

// Holds when no sample differs, as the error is then 0 and its logarithm minus infinity. Two
// silent signals do not count as identical: 0 / 0 is NaN, which equals nothing.
inline bool isIdentical(const Audio& actual, const Audio& expected)
{
    return getErrorDb(actual, expected) == -std::numeric_limits<double>::infinity();
}

/** One second of a sine of amplitude 1 on two channels. */
inline Audio makeSine(double frequency, int sampleRate)
{
    return makeAudio(2, sampleRate,
                     [&](int, int i) { return std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate); });
}

/** The level of one even frequency in the second half of one second of audio, where the filters have settled. */
inline double measureLevelDb(const Audio& second, double frequency)
{
    // The length stands in for the sample rate below, which is why the audio must last exactly one
    // second.
    const auto length = second.getNumSamples();
    std::complex<double> sum;

    // Half a second holds whole cycles of any even frequency, so other even frequencies cancel out
    // of the sum. Only channel 1 is read, so the audio needs two channels.
    for (int i = length / 2; i < length; ++i)
        sum += std::polar(1.0, 2.0 * std::numbers::pi * frequency * i / length) * double{second.getSample(1, i)};

    // A sine of amplitude A gives a sum of magnitude A * length / 4, so amplitude 1 comes out as 0
    // dB.
    return 20.0 * std::log10(4.0 * std::abs(sum) / length);
}
} // namespace ostrel::test
