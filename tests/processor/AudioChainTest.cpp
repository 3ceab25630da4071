/*
 * Plays noise, constants and bumps through the processor and compares the output with the input or
 * with a separately computed reference. A change made during play takes effect gradually, so a
 * test of a new setting waits for a steady state before it compares, while the fade test measures
 * the transition itself. Other tests cover latency, meters, invalid samples, unusual blocks and
 * allocations during processing.
 */
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{

class AudioChain : public ProcessorFixture
{};

using enum ParameterIndex;
using Channel = PeakMeter::Channel;

Audio makeConstant(int length, float level = 0.25f)
{
    return makeAudio(2, length, [=](int, int) { return level; });
}

float findLargestStep(const Audio& audio)
{
    auto largest = 0.0f;

    // Each sample is compared with the one before it, on the first channel only. Audio of fewer
    // than two samples gives 0.
    for (int i = 1; i < audio.getNumSamples(); ++i)
        largest = std::max(largest, std::abs(audio.getSample(0, i) - audio.getSample(0, i - 1)));

    return largest;
}

TEST_F(AudioChain, SafeHeadroomStandsInForTheVolumeUntilItIsSwitchedOff)
{
    startPlaying();
    set(SafeHeadroom, 1.0f);
    set(Volume, 6.0f);
    // The volume of 6 dB has no effect while the switch is on: the output sits at -12 dB. It is
    // not lost either, as it returns below without being set again.
    EXPECT_TRUE(soundsLike({.volumeDb = -12.0}));

    set(SafeHeadroom, 0.0f);
    EXPECT_TRUE(soundsLike({.volumeDb = 6.0}));

    // A NaN sent along the host's path must leave the sound of the default settings, not spread
    // into the audio.
    processor->getRangedParameter(Volume).setValueNotifyingHost(std::nanf(""));
    EXPECT_TRUE(soundsLike({}));
}

TEST_F(AudioChain, BalanceTurnsTheFarSideDown)
{
    startPlaying();

    // The gain of the far side falls linearly from 1 to 0.251189, which is -12 dB. At a balance of
    // 0.5 the left gain is 1 - 0.5 * (1 - 0.251189) = 0.625594, and the right side stays at 1.
    for (const auto& [balance, left, right] : {std::tuple{-1.0f, 1.0f, 0.251189f}, {0.5f, 0.625594f, 1.0f}})
    {
        auto expected = computeOutput(noise, {});
        expected.applyGain(0, 0, noise.getNumSamples(), left);
        expected.applyGain(1, 0, noise.getNumSamples(), right);

        set(Balance, balance);
        EXPECT_LT(getErrorDb(playSteadily(), expected), -80.0) << balance;
    }
}

TEST_F(AudioChain, BypassGivesTheInputBackLateByTheReportedLatency)
{
    startPlaying();
    set(PluginState, 0.0f);
    EXPECT_TRUE(isIdentical(playSteadily(), noise));

    processor->setZeroLatency(false);
    EXPECT_EQ(processor->getLatencySamples(), 512);
    prepare(*processor, 48000.0);
    // A response of the single value 1.0 changes nothing, so the reference is the noise itself,
    // 512 samples late. The match must be exact, because bypass may not process the signal.
    EXPECT_TRUE(isIdentical(playSteadily(), convolveDirectly(noise, {1.0}, 512)));

    set(PluginState, 1.0f);
    EXPECT_TRUE(soundsLike({.latency = 512}));
}

TEST_F(AudioChain, ZeroLatencySwitchesDuringPlayAndKeepsTheCompensationMixAligned)
{
    startPlaying();
    processor->selectHeadphoneCompensation(ids::compensation);
    set(CompensationMix, 50.0f);

    for (const auto latency : {512, 0})
    {
        processor->setZeroLatency(latency == 0);
        // At a mix of one half both the compensated and the uncompensated signal are heard, so a
        // delay applied to just one of them would colour the sum and fail the comparison.
        EXPECT_TRUE(soundsLike({.compensationMix = 0.5, .latency = latency}));
        EXPECT_EQ(processor->getLatencySamples(), latency);
    }
}

TEST_F(AudioChain, KnowsWhenItHasSettledAndHowLateAndLongItsResponseIs)
{
    writeStateFile(R"(kHeadphoneCompensation="41")");
    writeText(getSettingsFile(), R"({"zero_latency": false})");

    // Delays count samples at the host's rate. At 96000 Hz, 2 * (512 + 31) = 1086 samples last as
    // long as 543 samples at 48000 Hz.
    for (const auto& [rate, delay] : {std::pair{48000, 512}, {96000, 2 * (512 + 31)}, {192000, 4 * (512 + 38)}})
    {
        SCOPED_TRACE(rate);
        start(Role::offlineRender);
        prepare(*processor, rate);
        // Settling needs audio to be processed, so each poll plays a block of silence. The comma
        // operator drops that output and returns isSettled().
        ASSERT_TRUE(waitUntil([&] { return play(*processor, makeConstant(4096, 0.0f)), processor->isSettled(); }));
        EXPECT_EQ(processor->getTrueDelayInSamples(), delay);

        // A slow bump comes through the oversampler unchanged, so all rates must agree with the computed one.
        const auto factor = rate / 48000;
        const auto makeBump = [](int scale)
        {
            // Position and width grow with the scale, so the bump has the same shape in time at
            // each rate: its peak is at sample 50 for 48000 Hz and at sample 100 for 96000 Hz.
            return makeAudio(2, 4000 * scale,
                             [=](int, int i) { return std::exp(-std::pow((i / double(scale) - 50.0) / 8.0, 2)); });
        };

        const auto output = play(*processor, makeBump(factor));
        // Takes every factor-th sample from the delay onwards, which brings the output back to the
        // 48000 Hz grid. At 96000 Hz, sample i is read from 1086 + 2 * i.
        const auto aligned = makeAudio(2, 3000, [&](int c, int i) { return output.getSample(c, delay + i * factor); });
        auto expected = computeOutput(makeBump(1), {.compensationMix = 1.0});
        expected.setSize(2, 3000, true);
        EXPECT_LT(getErrorDb(aligned, expected), -45.0);

        // At 100 * factor the bump has fallen to exp(-39), so beyond the delay and the reported
        // tail nothing audible may follow. A tail reported too short would leave sound after this
        // point.
        const auto end = 100 * factor + delay + processor->getTailInSamples();
        ASSERT_LT(end, output.getNumSamples());
        EXPECT_LT(output.getMagnitude(end, output.getNumSamples() - end), 1.0e-5f);
    }
}

TEST_F(AudioChain, TakesBlocksThatBreakTheHostsPromises)
{
    start();
    EXPECT_TRUE(isIdentical(play(*processor, noise), noise)) << "before the first prepare";

    prepare(*processor, 48000.0, 32);
    playUntilSteady(*processor);
    // A block of no samples must be accepted in the middle of play.
    Audio empty(2, 0);
    juce::MidiBuffer noMidi;
    processor->processBlock(empty, noMidi);

    const auto longNoise = makeNoise(2, 20000);
    // The processor was prepared for blocks of 32 samples and gets all 20000 in one, yet the
    // result must match the reference.
    EXPECT_LT(getErrorDb(play(*processor, longNoise, 20000), computeOutput(longNoise, {})), -80.0);
}

TEST_F(AudioChain, SamplesThatAreNoNumbersCountAsSilence)
{
    startPlaying();
    auto damaged = noise, mended = noise;
    auto position = 0;

    // The last value is finite, just under the float maximum of about 3.4e38, and still has to
    // count as silence. The damage falls on samples 101, 202, 303 and 404, on the right and left
    // channel in turn.
    for (const auto sample : {std::nanf(""), HUGE_VALF, -HUGE_VALF, 3.0e38f})
    {
        position += 101;
        damaged.setSample(position % 2, position, sample);
        mended.setSample(position % 2, position, 0.0f);
    }

    EXPECT_LT(getErrorDb(play(*processor, damaged), computeOutput(mended, {})), -80.0);
}

TEST_F(AudioChain, AMonoTrackFeedsBothLoudspeakersAndHearsTheLeftEar)
{
    start();
    ASSERT_TRUE(processor->setBusesLayout({{juce::AudioChannelSet::mono()}, {juce::AudioChannelSet::mono()}}));
    prepare(*processor, 48000.0);
    playUntilSteady(*processor);

    const auto mono = makeNoise(1, 4000);
    // The reference has the mono signal on both inputs, and the setSize() call below keeps only
    // its first channel, the left ear.
    auto expected = computeOutput(makeAudio(2, 4000, [&](int, int i) { return mono.getSample(0, i); }), {});
    expected.setSize(1, 4000, true);

    EXPECT_LT(getErrorDb(play(*processor, mono), expected), -80.0);
    EXPECT_EQ(processor->getInputMeter().getPeak(Channel::right), 0.0f);
    EXPECT_EQ(processor->getOutputMeter().getPeak(Channel::right), 0.0f);
}

TEST_F(AudioChain, MetersShowTheLastBlockAndLatchClipping)
{
    startPlaying();
    auto& meter = processor->getInputMeter();
    auto audio = makeConstant(3000);
    audio.setSample(0, 10, -1.0f);

    // One block holds all 3000 samples, so the peak of the last block covers the whole output and
    // can equal its magnitude.
    const auto output = play(*processor, audio, 3000);
    EXPECT_EQ(meter.getPeak(Channel::left), 1.0f);
    EXPECT_EQ(processor->getOutputMeter().getPeak(Channel::right), output.getMagnitude(1, 0, 3000));

    // The quiet second block replaces the current peak, but the highest peak and the clip flag
    // still remember the -1.0 of the first. Peaks are magnitudes, so a negative sample clips too.
    play(*processor, makeConstant(100));
    EXPECT_EQ(meter.getPeak(Channel::left), 0.25f);
    EXPECT_EQ(meter.takeHighestPeak(Channel::left), 1.0f);
    EXPECT_TRUE(meter.hasClipped(Channel::left));
    EXPECT_FALSE(meter.hasClipped(Channel::right));

    meter.clearClipFlags();
    EXPECT_FALSE(meter.hasClipped(Channel::left));
}

TEST_F(AudioChain, AModeChangeFadesOutInATenthOfASecondAndFadesBackWhenWithdrawn)
{
    startPlaying();
    const auto level = std::abs(play(*processor, makeConstant(4800)).getSample(0, 4799));
    // The change of one sample in a linear fade over 4800 samples, a tenth of a second at 48000
    // Hz.
    const auto fadeStep = level / 4800.0f;

    processor->selectHeadphoneEmulation(ids::emulation);
    const auto halfOut = play(*processor, makeConstant(2400));
    // The first change is withdrawn after 2400 of the 4800 samples, so the fade has to turn round
    // from where it stands, without a jump.
    processor->selectEnvironment(ids::studio);
    const auto backIn = play(*processor, makeConstant(4800));

    // Halfway through the fade the gain is 0.5, with another -1 dB on top: about 0.446 of the
    // level.
    EXPECT_NEAR(std::abs(halfOut.getSample(0, 2399)), 0.5f * level * juce::Decibels::decibelsToGain(-1.0f),
                level / 100);
    EXPECT_NEAR(backIn.getSample(0, 0), halfOut.getSample(0, 2399), 2.0f * fadeStep);
    EXPECT_LT(findLargestStep(backIn), 2.0f * fadeStep);
    EXPECT_NEAR(std::abs(backIn.getSample(0, 4799)), level, level / 1000);

    processor->selectHeadphoneEmulation(ids::emulation);
    // Once the full 4800 samples have passed, the last one must be exactly zero. The new mode is
    // therefore switched in during silence.
    EXPECT_EQ(play(*processor, makeConstant(4800), 480).getSample(0, 4799), 0.0f);
    EXPECT_TRUE(soundsLike({.emulation = true}));
}

TEST_F(AudioChain, ARoomThatIsHeardAgainDoesNotRingWithOldMusic)
{
    startPlaying();
    processor->selectHeadphoneEmulation(ids::emulation);
    // The noise begins while the room is still fading out, so the room has taken in part of it
    // when it falls silent.
    play(*processor, makeNoise(2, 12000));
    play(*processor, makeConstant(4000, 0.0f));

    processor->selectEnvironment(ids::studio);
    // With silence as input, anything above the limit would be the tail of the earlier noise.
    EXPECT_LT(play(*processor, makeConstant(12000, 0.0f)).getMagnitude(0, 12000), 1.0e-6f);
}

TEST_F(AudioChain, NothingAllocatesOnTheAudioThread)
{
    for (const auto rate : {48000.0, 96000.0})
    {
        startPlaying(rate);
        const auto input = makeNoise(2, 512);
        auto block = input;
        juce::MidiBuffer noMidi;

        // The empty first entry measures the automation alone. The others add one kind of change
        // each, and the changes build up from one entry to the next.
        const std::vector<std::function<void()>> changes{
            [] {},
            [&] { set(Balance, 0.3f), set(CompensationMix, 40.0f), set(OutputEQ, 0.0f), set(OutputEQ, 1.0f); },
            [&] { processor->setOutputEQBand(2, 700.0f, 2.0f, 6.0f), processor->setRoominess(1.7f); },
            [&] { processor->setRoomEQBand(ids::studio, 1, 300.0f, 1.0f, -4.0f); },
            [&] { processor->selectEnvironment(ids::hall), processor->selectHeadphoneCompensation(ids::compensation); },
            [&] { processor->setSpatialEngineOn(true), processor->setZeroLatency(false); },
            [&] { processor->selectHeadphoneEmulation(ids::emulation); },
        };

        // Long enough for the bypass to complete, and so to reset the stages when it ends.
        const auto playWithAutomation = [&]
        {
            // Twenty blocks of 512 samples in bypass are 10240 samples, about 107 ms at 96000 Hz.
            for (int i = 0; i < 40; ++i)
            {
                set(Volume, static_cast<float>(i % 7));
                set(PluginState, i < 20 ? 0.0f : 1.0f);
                // processBlock() overwrites its block, so the input is restored each time. The
                // true argument makes the copy reuse the memory, as an allocation here would be
                // counted against the processor.
                block.makeCopyOf(input, true);
                processor->processBlock(block, noMidi);
            }

            return processor->isSettled();
        };

        for (const auto& change : changes)
        {
            change();
            // The lambda is wrapped before the counter starts, since building a std::function may
            // allocate. The change itself also runs outside the count.
            const std::function<bool()> condition = playWithAutomation;
            const AllocationCounter allocations;
            ASSERT_TRUE(waitUntil(condition));
            EXPECT_EQ(allocations.getCount(), 0) << "at " << rate << " Hz after change " << &change - changes.data();
        }
    }
}

} // namespace
} // namespace ostrel::test
