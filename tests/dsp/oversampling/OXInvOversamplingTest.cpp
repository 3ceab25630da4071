/*
 * Checks a round trip from the host rate down to 48000 Hz and back, with one halving stage or two.
 * Each block goes down and straight up again, and the joined output is compared with filters
 * applied directly to the whole signal. Other tests measure latency, level and aliasing with
 * one-second sines. The fixture resets the oversampler before each round trip, so one test can run
 * many.
 */
#include "dsp/oversampling/OXInvOversampling.h"
#include "tests/dsp/StageSignals.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
// Odd, so that even the longest block does not divide evenly by either factor.
constexpr int maxBlockLength = 4097;

class Oversampling : public testing::TestWithParam<int>
{
protected:
    Oversampling() { oversampler.initProcessing(maxBlockLength); }

    // Also adds up how many base-rate samples the blocks gave, since a short block may give none:
    // at factor 2, blocks of one sample yield half as many outputs as calls.
    Audio roundTrip(const Audio& input, int blockLength = 512)
    {
        oversampler.reset();
        baseRateLength = 0;
        return playInBlocks(input, blockLength,
                            [this](Block block)
                            {
                                const AllocationCounter allocations;
                                const auto atBaseRate = oversampler.processSamplesDown(block);
                                baseRateLength += atBaseRate.getNumSamples();
                                // Overwrites the input between the two calls, so the way up must
                                // take its signal from the oversampler and write every sample of
                                // the block.
                                block.fill(99.0f);
                                oversampler.processSamplesUp(block);
                                EXPECT_EQ(allocations.getCount(), 0);
                            });
    }

    // The parameter is the number of halvings: 1 gives factor 2 and 96000 Hz, 2 gives factor 4 and
    // 192000 Hz.
    const int factor = 1 << GetParam(), hostRate = 48000 * factor;
    OXInvOversampling oversampler{2, static_cast<size_t>(GetParam())};
    size_t baseRateLength = 0;
};

Audio filterDirectly(const Audio& input, float width, float stopBandDb)
{
    const auto design = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod(width, stopBandDb);
    return convolveDirectly(input, {design->coefficients.begin(), design->coefficients.end()});
}

// Filters first and then keeps the even samples, since dropping samples first would fold the upper
// half of the band into the lower.
Audio halveRate(const Audio& input, float width, float stopBandDb)
{
    const auto filtered = filterDirectly(input, width, stopBandDb);
    return makeAudio(2, input.getNumSamples() / 2,
                     [&](int channel, int i) { return filtered.getSample(channel, 2 * i); });
}

Audio doubleRate(const Audio& input, float width, float stopBandDb)
{
    // Zeros between the samples halve the level of the wanted band, which the factor 2 makes up
    // for.
    const auto stuffed =
        makeAudio(2, input.getNumSamples() * 2,
                  [&](int channel, int i) { return i % 2 == 0 ? 2.0f * input.getSample(channel, i / 2) : 0.0f; });
    return filterDirectly(stuffed, width, stopBandDb);
}
} // namespace

TEST_P(Oversampling, AnyBlockLengthGivesTheStreamOfADirectComputation)
{
    const auto input = makeNoise(2, 10000);
    const auto throughInnerStage = [](const Audio& audio)
    { return doubleRate(halveRate(audio, 0.075f, -60.0f), 0.06f, -70.0f); };
    // At factor 4 a wider pair of filters encloses the inner stage: halve, halve, double, double.
    // Each filter has its own width and stop band, so they cannot be swapped.
    const auto expected = factor == 2 ? throughInnerStage(input)
                                      : doubleRate(throughInnerStage(halveRate(input, 0.15f, -52.0f)), 0.12f, -62.0f);

    for (const auto blockLength : {1, 2, 3, 511, 512, randomLengths, maxBlockLength})
    {
        EXPECT_LT(getErrorDb(roundTrip(input, blockLength), expected), -120.0) << blockLength;
        // No sample may be lost or doubled at block borders: 10000 samples give 5000 or 2500 at
        // the base rate, however they are split.
        EXPECT_EQ(baseRateLength, 10000 / factor);
    }
}

TEST_P(Oversampling, TheAudibleBandOnlyArrivesLater)
{
    // Counted in base-rate samples, hence the product with the factor below: 62 host samples at
    // factor 2 and 152 at factor 4.
    const auto latency = factor == 2 ? 31 : 38;
    EXPECT_EQ(oversampler.getLatencyInSamples(), latency);

    const auto sine = makeSine(440.0, hostRate);
    EXPECT_LT(getErrorDb(roundTrip(sine), convolveDirectly(sine, {1.0}, latency * factor)), -45.0);

    for (const auto frequency : {20.0, 1000.0, 8000.0, 15000.0, 20000.0})
        EXPECT_NEAR(measureLevelDb(roundTrip(makeSine(frequency, hostRate)), frequency), 0.0, 0.05) << frequency;
}

TEST_P(Oversampling, AliasesAndImagesAreRejected)
{
    for (auto frequency = 28000.0; frequency < hostRate / 2; frequency += 3100.0)
    {
        // The distance to the nearest multiple of the base rate is where a tone lands after the
        // way down: 28000 Hz goes to 20000 Hz, and 59000 Hz to 11000 Hz.
        const auto alias = std::abs(frequency - 48000.0 * std::round(frequency / 48000.0));
        EXPECT_LT(measureLevelDb(roundTrip(makeSine(frequency, hostRate)), alias), frequency < 48000 ? -58.0 : -50.0)
            << frequency;
        // The same pair the other way round: a tone in the base band must not leave its mirror
        // image at the higher frequency.
        EXPECT_LT(measureLevelDb(roundTrip(makeSine(alias, hostRate)), frequency), -60.0) << frequency;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Oversampling, testing::Values(1, 2));
} // namespace ostrel::test
