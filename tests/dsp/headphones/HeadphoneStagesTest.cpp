/*
 * Runs the two headphone convolution stages against direct convolution and follows their gain
 * through every kind of change. A Library hands out responses by id; a stage is given the library
 * and an id, is prepared, and then fades from one response to the next by way of the plain input.
 * Responses of a single tap turn these fades into straight lines that expectRamp can check sample
 * by sample. The fade continues from one call to the next, so the calls within a test form one
 * timeline.
 */
#include "dsp/headphones/HeadphoneCompensationDSP.h"
#include "dsp/headphones/HeadphoneSimulationDSP.h"
#include "tests/dsp/StageSignals.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <thread>

namespace ostrel::test
{
namespace
{
// The length of one fade in samples at 48000 Hz, a tenth of a second. A change from one item to
// another takes two: down to the plain input, then up to the new response.
constexpr int ramp = 4800;

struct Library : HeadphoneResponseSource
{
    using Entry = std::shared_ptr<const HeadphoneResponses>;

    // An unknown id gives null, which the stages must take as having no response.
    Entry getHeadphonesResponses(juce::int64 id) const override
    {
        return emulations.contains(id) ? emulations.at(id) : nullptr;
    }
    Entry getCompensationResponses(juce::int64 id) const override
    {
        return compensations.contains(id) ? compensations.at(id) : nullptr;
    }

    std::map<juce::int64, Entry> emulations, compensations;
};

Library::Entry makeEntry(Audio at44100, Audio at48000)
{
    return std::make_shared<HeadphoneResponses>(HeadphoneResponses{std::move(at44100), std::move(at48000)});
}

/** A response of one tap, which makes every level in a crossfade plain to see. */
Library::Entry makeGain(float gain)
{
    const auto tap = makeAudio(1, 1, [gain](int, int) { return gain; });
    return makeEntry(tap, tap);
}

Audio play(ConvolutionDSPBase& stage, const Audio& input, int blockLength = randomLengths)
{
    return playInBlocks(input, blockLength,
                        [&](Block block)
                        {
                            // Counts around the processing call alone, so each block is checked
                            // and the test's own buffers do not matter.
                            const AllocationCounter allocations;
                            stage.processInBlocks(juce::dsp::ProcessContextReplacing<float>(block));
                            EXPECT_EQ(allocations.getCount(), 0);
                        });
}

// Five fades' worth of silence lets a change run to its end and also flushes earlier audio out of
// the convolution. The assertion leaves only this function, so the calling test goes on after a
// failure.
void settle(ConvolutionDSPBase& stage)
{
    play(stage, makeAudio(2, 5 * ramp, [](int, int) { return 0; }));
    ASSERT_TRUE(stage.isSettled());
}

class HeadphoneChange : public testing::Test
{
protected:
    HeadphoneChange()
    {
        library.compensations = {{1, makeGain(1.0f)}, {2, makeGain(2.0f)}, {3, makeGain(3.0f)}};
        stage.setLibrary(&library);
        // A latency of 0 makes a fade start at the first sample played, without an offset to allow
        // for.
        stage.prepareWithBlockSize({48000.0, 512, 2}, 0);
    }

    void startWith(juce::int64 id)
    {
        stage.setId(id);
        settle(stage);
    }

    /** Plays a constant 1 and expects a straight line. */
    void expectRamp(double from, double to, int length)
    {
        // The i + 1 makes the last sample reach the end value, so the next call can start from
        // there. Half a fade from 1.0 towards 0.594 ends at 0.797.
        const auto line = makeAudio(2, length, [&](int, int i) { return from + (to - from) * (i + 1) / length; });
        EXPECT_LT(getErrorDb(play(stage, makeAudio(2, length, [](int, int) { return 1; })), line), -110.0)
            << from << " to " << to;
    }

    // Declared before the stage, which holds its address and so has to be destroyed first.
    Library library;
    HeadphoneCompensationDSP stage;
};
} // namespace

TEST(HeadphoneStages, MatchADirectConvolutionWithTheTrimmedFirstChannel)
{
    constexpr int silence = 40, length = 1500;
    const auto makeResponse = [](int seed)
    {
        // The first channel gets 40 samples at each end turned down by 80 dB, which the stage
        // should trim away. The second channel holds other noise, so using it would show up as an
        // error.
        auto response = makeNoise(2, length + 2 * silence, seed);
        response.applyGain(0, 0, silence, 1.0e-4f);
        response.applyGain(0, silence + length, silence, 1.0e-4f);
        return response;
    };

    Library library;
    library.emulations[5] = makeEntry(makeResponse(1), makeResponse(2));
    library.compensations[5] = makeEntry(makeResponse(3), makeResponse(4));
    HeadphoneSimulationDSP simulation;
    HeadphoneCompensationDSP compensation;
    const auto input = makeNoise(2, 6000);

    for (const auto& [stage, entry] :
         {std::pair<ConvolutionDSPBase*, Library::Entry>{&simulation, library.emulations[5]},
          {&compensation, library.compensations[5]}})
    {
        stage->setLibrary(&library);
        stage->setId(5);

        for (const auto rate : {44100.0, 48000.0})
        {
            // Skips the quiet start, so the expected result contains just the 1500 taps that
            // should remain.
            const auto* taps = (rate == 44100.0 ? entry->at44100 : entry->at48000).getReadPointer(0, silence);

            for (const auto latency : {0, 256})
            {
                const auto expected = convolveDirectly(input, {taps, taps + length}, latency);

                // Blocks of 1000 and 6000, and some of the random ones, exceed the 512 samples the
                // stage is prepared for.
                for (const auto blockLength : {1, 77, 256, 1000, randomLengths, 6000})
                {
                    stage->prepareWithBlockSize({rate, 512, 2}, latency);
                    settle(*stage);
                    EXPECT_LT(getErrorDb(play(*stage, input, blockLength), expected), -110.0)
                        << rate << " Hz, latency " << latency << ", blocks of " << blockLength;
                }
            }

            // The latency was 256 in the last round, so this also shows that it does not count
            // towards the tail.
            EXPECT_EQ(stage->getTailInSamples(), length);
        }
    }
}

TEST(HeadphoneStages, WithoutAResponseOnlyDelayAndScale)
{
    Library library;
    library.compensations = {{1, makeGain(2.0f)}, {2, makeEntry({}, {})}};
    const auto input = makeNoise(1, 2000);

    // The gain stays a float up to the comparison: a double such as 0.562 would round differently
    // and break the bitwise match. The delay of 256 is the latency that a new stage has when
    // prepare is called without one.
    const auto expectGain = [&](ConvolutionDSPBase&& stage, juce::int64 id, double rate, float gain)
    {
        stage.setLibrary(&library);
        stage.setId(id);
        stage.prepare({rate, 512, 2});
        settle(stage);
        EXPECT_TRUE(isIdentical(play(stage, input), convolveDirectly(input, {gain}, 256))) << "id " << id;
        EXPECT_EQ(stage.getTailInSamples(), 0);
    };

    // In order: no item, an id known only to the other kind of library entry, no item for the
    // compensation, a rate with no response of its own, and an entry with empty responses.
    expectGain(HeadphoneSimulationDSP(), 0, 48000.0, 1.0f);
    expectGain(HeadphoneSimulationDSP(), 1, 48000.0, 1.0f);
    expectGain(HeadphoneCompensationDSP(), 0, 48000.0, 0.562f);
    expectGain(HeadphoneCompensationDSP(), 1, 32000.0, 1.0f);
    expectGain(HeadphoneCompensationDSP(), 2, 48000.0, 1.0f);
}

TEST_F(HeadphoneChange, RisesFromSilenceAndGoesThroughThePlainInput)
{
    // With no item chosen the stage still takes two fades: up from silence to the plain input's
    // 0.594, then on to the resting gain of 0.562.
    expectRamp(0.0, 0.594, ramp);
    expectRamp(0.594, 0.562, ramp);
    EXPECT_TRUE(stage.isSettled());

    stage.setId(2);
    EXPECT_FALSE(stage.isSettled());
    expectRamp(0.562, 0.594, ramp);
    EXPECT_FALSE(stage.isSettled());
    expectRamp(0.594, 2.0, ramp);

    // The last request names the item already playing. Preparing again must then start at its full
    // gain, without a fade.
    stage.setId(99);
    stage.setId(2);
    stage.prepare({48000.0, 64, 2});
    expectRamp(2.0, 2.0, ramp);
}

TEST_F(HeadphoneChange, TheLastRequestOfAFadeOutWinsAndOneDuringTheFadeInWaits)
{
    startWith(1);
    stage.setId(2);
    expectRamp(1.0, 0.797, ramp / 2);
    stage.setId(3);
    // A reset during the fade must not disturb it: the line goes on from 0.797.
    stage.reset();
    expectRamp(0.797, 0.594, ramp / 2);
    expectRamp(0.594, 1.797, ramp / 2);
    // This request comes halfway up to 3.0, at 1.797. The rise is finished first, and only then
    // does the gain go down again.
    stage.setId(0);
    expectRamp(1.797, 3.0, ramp / 2);
    expectRamp(3.0, 0.594, ramp);
    expectRamp(0.594, 0.562, ramp);
}

TEST_F(HeadphoneChange, AWithdrawnRequestFadesBack)
{
    startWith(1);
    stage.setId(2);
    expectRamp(1.0, 0.797, ramp / 2);
    // Asking for the old item again before the fade-out has ended turns the gain round where it
    // is, so the way back takes just the half fade already covered.
    stage.setId(1);
    expectRamp(0.797, 1.0, ramp / 2);
    expectRamp(1.0, 1.0, ramp);
    EXPECT_TRUE(stage.isSettled());
}

TEST_F(HeadphoneChange, OnlyAReplacedItemIsReloaded)
{
    startWith(1);
    // The library still returns the same entry for this id, so nothing has to fade.
    stage.reload();
    EXPECT_TRUE(stage.isSettled());

    library.compensations[1] = makeGain(4.0f);
    stage.reload();
    EXPECT_FALSE(stage.isSettled());
    expectRamp(1.0, 0.594, ramp);
    expectRamp(0.594, 4.0, ramp);
}

TEST_F(HeadphoneChange, ALatencySwitchIsReportedAtOnceAndFlaggedOnceInEffect)
{
    startWith(2);
    // Preparing has also set a latency, which the flag reports once audio has played. Reading it
    // clears it for the loop.
    EXPECT_TRUE(stage.consumeLatencyChanged());
    const auto input = makeNoise(2, 1000);

    // The second value tells whether the latency differs from that of the round before: 0 after 0,
    // 256 after 0, 256 after 256, 0 after 256.
    for (const auto& [latency, isChange] : {std::pair{0, false}, {256, true}, {256, false}, {0, true}})
    {
        stage.setBlockSize(latency);
        stage.reset();
        EXPECT_EQ(stage.getLatency(), latency);
        // The new latency is reported at once, but the flag must wait until a block has been
        // played with it.
        EXPECT_FALSE(stage.consumeLatencyChanged());
        EXPECT_LT(getErrorDb(play(stage, input), convolveDirectly(input, {2.0}, latency)), -110.0);
        EXPECT_EQ(stage.consumeLatencyChanged(), isChange);
    }
}

TEST_F(HeadphoneChange, RequestsFromAnotherThreadCauseNoStepAndTheNewestPlays)
{
    startWith(1);
    std::atomic<bool> isRequesting{true};
    const std::jthread user(
        [&]
        {
            // The last request is 42, and 42 % 4 is 2, so the gain must end at 2.0.
            for (int request = 0; request <= 42; ++request)
                stage.setId(request % 4);

            isRequesting = false;
        });

    const auto ones = makeAudio(1, 500, [](int, int) { return 1; });
    auto last = 1.0f, largestStep = 0.0f;

    // The flag is read first: once it is false the last request has been made, so a settled stage
    // has then settled on that one.
    while (isRequesting || !stage.isSettled())
    {
        const auto output = play(stage, ones, 61);

        for (const auto sample : std::span(output.getReadPointer(0), 500))
            largestStep = std::max(largestStep, std::abs(std::exchange(last, sample) - sample));
    }

    // The steepest regular fade runs between 3.0 and 0.594, a step of 2.406 / ramp per sample. The
    // limit lies just above it, so a jump in gain would exceed it.
    EXPECT_LT(largestStep, 2.5f / ramp);
    EXPECT_NEAR(last, 2.0f, 1.0e-5f);
}
} // namespace ostrel::test
