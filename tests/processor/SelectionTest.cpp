/*
 * Checks that choices of space, playback system, headphones and equaliser reach the sound, last
 * over restarts and switch without faults. Most tests make a choice through the processor and
 * compare the settled output with one computed for the expected combination, in which whatever is
 * not named has its default. Others look at the moments in between: the fades when spaces change,
 * the notes an open editor receives, and playback while other threads edit and restore. Tests that
 * need exact timing play by hand and depend on fades of 4800 samples.
 */
#include "constants/DefaultEQ.h"
#include "content/VeridomeDCLoader.h"
#include "storage/Locations.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/Waiting.h"

#include <thread>

namespace ostrel::test
{
namespace
{

class Selection : public ProcessorFixture
{
protected:
    /** By how much a tone of 1 kHz is louder than through flat equalisers. */
    double measureEqualisationDb(const Sound& sound = {})
    {
        const auto tone = makeSine(1000.0, 48000);
        playUntilSteady(*processor);
        return measureLevelDb(play(*processor, tone), 1000.0) - measureLevelDb(computeOutput(tone, sound), 1000.0);
    }
};

TEST_F(Selection, EachChoiceIsHeardAndASpaceRemembersItsPlaybackSystem)
{
    startPlaying();
    // A first start already has a space and a playback system selected; the steps below move away
    // from these.
    EXPECT_EQ(getId(kSelectedEnvironment), ids::studio);
    EXPECT_EQ(getId(kSelectedSpacePlaybackSystem), ids::studioNear);

    processor->selectPlaybackSystem(ids::studioFar);
    processor->setRoominess(0.4f);
    EXPECT_TRUE(soundsLike({.playbackSystem = ids::studioFar, .ambience = 0.4}));

    processor->selectEnvironment(ids::hall);
    processor->selectBinauralProfile(ids::ownProfile);
    processor->setSpatialEngineOrder(5);
    // No ambience is named, so the 0.4 set in the studio must not have come along to the hall.
    EXPECT_TRUE(soundsLike({.playbackSystem = ids::hallStage, .profile = ids::ownProfile, .order = 5}));

    processor->selectHeadphoneEmulation(ids::emulation);
    processor->selectHeadphoneCompensation(ids::compensation);
    processor->setRoominess(2.0f);
    // The emulation takes the place of a space, so no playback system is selected, and the
    // roominess just set must not be audible.
    EXPECT_EQ(getId(kSelectedSpacePlaybackSystem), 0);
    EXPECT_TRUE(soundsLike({.emulation = true, .compensationMix = 1.0}));

    processor->selectEnvironment(ids::studio);
    // No content has the id 999. Selecting it ends in 0, meaning none, and does not keep the
    // previous choice.
    processor->selectBinauralProfile(999);
    processor->selectHeadphoneCompensation(999);
    EXPECT_EQ(getId(kSelectedBinauralprofile), 0);
    EXPECT_EQ(getId(kHeadphoneCompensation), 0);
    // Back in the studio, both its far playback system and its ambience of 0.4 return, while the
    // engine order of 5 applies across spaces.
    EXPECT_TRUE(soundsLike({.playbackSystem = ids::studioFar, .order = 5, .ambience = 0.4}));
}

TEST_F(Selection, ChoosingWhatAlreadyPlaysIsInaudible)
{
    writeStateFile(R"(kHeadphoneCompensation="41")");
    // Turning zero latency off makes the chain delay its output, which the expected sound below
    // includes as 512 samples.
    writeText(getSettingsFile(), R"({"zero_latency": false})");
    startPlaying();

    // Repeats the present choices before every block of 500 samples. If one of them started a fade
    // or reloaded a response, the output would depart from the steady one. The empty state block
    // makes the processor restore from its state file.
    const auto output = playInBlocks(noise, 500,
                                     [&](Block block)
                                     {
                                         processor->selectEnvironment(ids::studio);
                                         processor->setHeadtrackerOn(true);
                                         processor->setStateInformation(nullptr, 0);
                                         processor->processInternal(block);
                                     });

    EXPECT_LT(getErrorDb(output, computeOutput(noise, {.compensationMix = 1.0, .latency = 512})), -80.0);
}

TEST_F(Selection, WithoutContentTheInputPassesAtTheChainsFixedGains)
{
    // A response of a single sample is a plain gain. The decibels add up to 5, a factor of about
    // 1.778, and times 0.562 that gives about 0.999.
    const auto passed = convolveDirectly(noise, {0.562 * std::pow(10.0, (12.0 - 6.0 - 1.0) / 20.0)});

    startPlaying();
    processor->clearDynamicContent();
    EXPECT_EQ(getId(kSelectedEnvironment), 0);
    EXPECT_LT(getErrorDb(playSteadily(), passed), -80.0);

    startPlaying();
    EXPECT_TRUE(soundsLike({})) << "The factory content is back at the next start";

    // With the factory files gone as well, a restart has nothing to bring back, unlike the one
    // above.
    ASSERT_TRUE(getFactoryRootFolder().deleteRecursively());
    startPlaying();
    EXPECT_LT(getErrorDb(playSteadily(), passed), -80.0);
}

TEST_F(Selection, TheOutputEQFollowsItsBandsAndItsSwitch)
{
    startPlaying();
    processor->setOutputEQBand(3, 1000.0f, 2.0f, 6.0f);
    // Bands 7 and -1 lie outside the range. Neither call may change the sound, which stays at 6
    // dB, nor the stored text, which differs from the default in one band only.
    processor->setOutputEQBand(7, 1000.0f, 1.0f, 9.0f);
    processor->setOutputEQBandOn(-1, false);
    EXPECT_NEAR(measureEqualisationDb(), 6.0, 0.01);
    // The stored text puts the gain before the width, the other way round from the arguments: 2.0
    // and 6.0 are written as 6.00,2.00.
    EXPECT_EQ(processor->getNonParamValue(kOutputEQ).toString(),
              juce::String(DefaultEQText).replace("[1000.00,0.00,1.00,", "[1000.00,6.00,2.00,"));

    set(ParameterIndex::OutputEQ, 0.0f);
    EXPECT_TRUE(soundsLike({}));

    set(ParameterIndex::OutputEQ, 1.0f);
    processor->setOutputEQBandOn(3, false);
    EXPECT_TRUE(soundsLike({}));

    processor->resetOutEQ();
    EXPECT_EQ(processor->getNonParamValue(kOutputEQ).toString(), DefaultEQText);
}

TEST_F(Selection, EachSpaceHasItsOwnRoomEQ)
{
    const Sound hall{.playbackSystem = ids::hallStage};
    startPlaying();
    processor->setRoomEQBand(ids::hall, 3, 1000.0f, 1.0f, 12.0f);
    processor->setRoomEQBand(ids::studio, 7, 1000.0f, 1.0f, 12.0f);
    // The studio is playing, so a change would mean either that the hall's band leaked into it or
    // that its own band 7 was accepted.
    EXPECT_TRUE(soundsLike({}));

    playUntilSteady(*processor);
    processor->selectEnvironment(ids::hall);
    const auto fadingOut = play(*processor, noise);
    const auto studio = computeOutput(noise, {});
    // The fade-out lasts 4800 samples but only 4000 are played, so the studio is still heard at
    // the end, at 1 - 4000/4800, about 0.17.
    const auto faded =
        makeAudio(2, 4000, [&](int c, int i) { return studio.getSample(c, i) * (1.0 - (i + 1) / 4800.0); });
    EXPECT_LT(getErrorDb(fadingOut, faded), -60.0) << "The studio must not be heard through the hall's EQ";
    EXPECT_NEAR(measureEqualisationDb(hall), 12.0, 0.01);

    processor->setRoomEQOn(ids::hall, false);
    EXPECT_FALSE(processor->isRoomEQOn());
    EXPECT_TRUE(soundsLike(hall));

    processor->setRoomEQOn(ids::hall, true);
    // Saving before the restart is what lets the new processor come up in the hall with its
    // equaliser.
    saveState();
    startPlaying();
    EXPECT_NEAR(measureEqualisationDb(hall), 12.0, 0.01);

    processor->setRoomEQBandOn(ids::hall, 3, false);
    EXPECT_TRUE(soundsLike(hall));

    processor->setRoomEQOn(ids::hall, false);
    // A reset does more than restore the bands: it also turns the equaliser, switched off just
    // above, on again.
    processor->resetRoomEQ(ids::hall);
    EXPECT_TRUE(processor->isRoomEQOn());
    EXPECT_EQ(processor->getContentLibrary().getRoomEQ(ids::hall), DefaultEQText);
}

TEST_F(Selection, ASpaceWhoseResponsesAreCachedStartsAtItsOwnAmbience)
{
    constexpr int blockLength = 480, fadeLength = 4800;
    const Sound studio{.ambience = 0.0};
    const auto input = makeNoise(2, 2 * fadeLength, 2);
    auto expected = computeOutput(input, studio);
    // Guards the test itself. If the two ambiences sounded nearly alike, starting at the wrong one
    // would pass unnoticed.
    ASSERT_GT(getErrorDb(computeOutput(input, {.ambience = 2.0}), expected), -10.0) << "The ambiences sound alike";
    // JUCE steps the gain by the difference divided by the length, here 1/4800. The first sample
    // gets 1/4800 and sample 4799 exactly 1; the end gain is the value just after the ramp.
    expected.applyGainRamp(0, fadeLength, 1.0f / fadeLength, 1.0f + 1.0f / fadeLength);

    // Both spaces have played, so the responses of both are cached.
    startPlaying();
    processor->setRoominess(0.0f);
    processor->selectEnvironment(ids::hall);
    processor->setRoominess(2.0f);
    playUntilSteady(*processor);

    processor->selectEnvironment(ids::studio);
    // Ten blocks of 480 samples use up the whole fade-out, so whatever is heard afterwards belongs
    // to the studio.
    play(*processor, makeNoise(2, fadeLength), blockLength);

    // Silence follows the fade-out until the studio is switched in, at the start of a block.
    const auto part = [&](int start, int length)
    { return makeAudio(2, length, [&](int c, int i) { return input.getSample(c, start + i); }); };
    Audio head;
    // Plays the same first block until something comes out. The attempt that is heard is kept as
    // the head, since it already holds the start of the fade-in.
    ASSERT_TRUE(waitUntil(
        [&] {
            return head = play(*processor, part(0, blockLength), blockLength), head.getMagnitude(0, blockLength) > 0.0f;
        }));

    // Must follow the head directly. Anything played in between would move the fade on and break
    // the match with the expected ramp.
    const auto tail = play(*processor, part(blockLength, input.getNumSamples() - blockLength), blockLength);
    const auto output = makeAudio(
        2, input.getNumSamples(),
        [&](int c, int i) { return i < blockLength ? head.getSample(c, i) : tail.getSample(c, i - blockLength); });
    EXPECT_LT(getErrorDb(output, expected), -80.0);
    EXPECT_TRUE(soundsLike(studio));
}

TEST_F(Selection, TheEditorHearsOfChangesOnlyWhileItIsOpen)
{
    start();
    auto wasDropped = std::make_shared<int>();
    // The lambda owns the only strong reference, so this one expires when the lambda is destroyed.
    // That proves the message was dealt with, where waiting for a call that never comes would
    // prove nothing.
    const std::weak_ptr queued = wasDropped;
    processor->postToEditor([held = std::move(wasDropped)](EditorListener&) { FAIL(); });
    ASSERT_TRUE(pumpUntil([&] { return queued.expired(); }));

    // The test owns the editor. Being local, it is destroyed before the fixture's processor, which
    // its destructor still uses.
    const std::unique_ptr<NotingEditor> editor(static_cast<NotingEditor*>(processor->createEditorIfNeeded()));
    saveState();
    processor->setStateInformation(nullptr, 0);
    processor->postToEditor(nullptr);
    // The selection is made on another thread, yet its note must arrive in order with the rest.
    // Joining at once keeps that order fixed.
    std::jthread([&] { processor->selectEnvironment(ids::hall); }).join();
    processor->resetOutEQ();
    processor->resetRoomEQ(ids::hall);
    processor->clearDynamicContent();

    ASSERT_TRUE(pumpUntil([&] { return !editor->notes.empty(); }));
    // Saving and posting an empty function leave no note. Clearing the content leaves the last
    // two, as it changes both the selection and the content.
    EXPECT_THAT(editor->notes,
                testing::ElementsAre("restored", "selected", "output EQ", "room EQ 12", "selected", "content"));
}

TEST_F(Selection, PlayGoesOnWhileOtherThreadsEditSaveAndRestore)
{
    startPlaying();
    saveState();

    // Runs the action over and over until the thread is told to stop. Each thread has a random
    // generator of its own, since a shared one would be a race in itself.
    const auto repeat = [](auto action)
    {
        return std::jthread(
            [action](const std::stop_token& stop)
            {
                for (juce::Random random; !stop.stop_requested();)
                    action(random);
            });
    };

    const auto throwParameters = [&](juce::Random& random)
    {
        for (const auto* table : {&ParameterNameTables::publicParameters, &ParameterNameTables::privateParameters})
            for (const auto& [index, id] : *table)
                processor->getRangedParameter(index).setValueNotifyingHost(random.nextFloat());
    };

    {
        // The threads live in an inner scope. At its end each jthread requests a stop and joins,
        // so nothing edits or plays while the final state is restored.
        const std::array threads{
            repeat(throwParameters), repeat(throwParameters),
            repeat([&](juce::Random&) { saveState(), processor->setStateInformation(nullptr, 0); }),
            repeat([&](juce::Random&) { EXPECT_LT(play(*processor, noise).getMagnitude(0, 4000), 1.0e4f); })};

        auto round = 0;
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                // The remainders have different periods, so the choices meet in changing
                // combinations. In round 5, for instance, it is the emulation's id with
                // compensation, the engine on and band 5.
                processor->selectEnvironment(std::array{ids::studio, ids::hall, ids::emulation}[round % 3]);
                processor->selectHeadphoneCompensation(round % 2 * ids::compensation);
                processor->setSpatialEngineOn(round % 5 == 0);
                processor->setRoomEQBand(ids::hall, round % 7, 500.0f, 1.0f, 1.0f);
                processor->setOutputEQBand(round % 7, 500.0f, 1.0f, -1.0f);
                processor->setRoominess(0.5f);
                processor->setZeroLatency(round % 4 != 0);
                return ++round == 100;
            }));
    }

    // Several parameters are given without a value. After the random edits above they must fall
    // back to their defaults, because the expected sound names nothing but the hall's playback
    // system.
    writeStateFile(
        R"(kSelectedEnvironment="12" kHeadphoneCompensation="0" kSpatialEngineOn="0" kRoomEQs="" kRoominess="")",
        R"(<PARAM id="Plugin State"/><PARAM id="Volume"/><PARAM id="Safe headroom"/>)",
        R"(<PARAM id="Balance"/><PARAM id="Output EQ" value="0"/>)");
    processor->setStateInformation(nullptr, 0);
    EXPECT_TRUE(soundsLike({.playbackSystem = ids::hallStage}));
}

} // namespace
} // namespace ostrel::test
