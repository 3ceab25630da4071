/*
 * Drives the whole wrapper through a fixture that plays the audio thread's part while rooms are
 * loaded from a source in memory. Tests make a request, play constants or noise until the status
 * settles, and then compare the output with reference responses or with straight gain ramps. The
 * source can hold up a load, which makes the moments before and after a switch testable. Each
 * block is processed under an allocation counter, and the teardown demands that nothing was
 * allocated.
 */
#include "dsp/room/SpatialWrapper.h"

#include "tests/dsp/StageSignals.h"
#include "tests/dsp/rooms/MemoryRoomSource.h"
#include "tests/dsp/rooms/SyntheticRoom.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <thread>

namespace ostrel::test
{
namespace
{

using Status = SpatialWrapper::Status;

// This is 100 ms at 48000 Hz, the rate at which the tests measure ramps.
constexpr int fadeLength = 4800;
// The source has no room under this id until a test puts one there.
constexpr std::int64_t unknownSpace = 99;

RoomSelection space(std::int64_t id)
{
    return {.spaceId = id, .playbackSystemId = 10};
}

/** Spaces 1 to 3 are in the library. The input is a constant, so that the output of a room is its level. */
class RoomStage : public testing::Test, private SpatialWrapper::SpatialWrapperRampListener
{
protected:
    // The gain of -6 dB is absent from the reference responses. It shows up where a failed load
    // passes the input through with the engine off.
    RoomStage()
    {
        for (const auto& [id, room] : rooms)
            source->setRoom(id, room.getInputs(), room.parameters);

        wrapper.setContentLibrary(source);
        wrapper.setRampListener(this);
        wrapper.setGainDb(-6.0f);
    }

    // A loader thread still waiting in the source could hold up the destruction of the wrapper,
    // which comes after this body, so the stall ends first.
    ~RoomStage() override { source->setStalled(false); }

    /** Counts what the stage allocates meanwhile. */
    Audio play(const Audio& input, int blockLength = 480, int numInputChannels = 2)
    {
        return playInBlocks(input, blockLength,
                            [&](Block block)
                            {
                                float* const data[] = {block.getChannelPointer(0), block.getChannelPointer(1)};
                                // The counter lives just for the call to process, which keeps the
                                // buffers that the test itself makes out of the count.
                                const AllocationCounter counter;
                                wrapper.process(data, data, numInputChannels, static_cast<int>(block.getNumSamples()));
                                allocations += counter.getCount();
                            });
    }

    Audio playConstant(int length, float value = 1.0f)
    {
        return play(makeAudio(2, length, [&](int, int) { return value; }));
    }

    Status settle()
    {
        // The fades advance only as audio is processed, so each attempt plays a full fade length
        // before it looks at the status.
        EXPECT_TRUE(waitUntil([&] { return playConstant(fadeLength), wrapper.getStatus() != Status::switching; }));
        return wrapper.getStatus();
    }

    /** Returns the level of the room. */
    float start(std::int64_t id)
    {
        wrapper.select(space(id));
        wrapper.prepare(48000);
        EXPECT_EQ(settle(), Status::playing);
        // The constant has by now been playing for longer than the room rings, so the last sample
        // is the settled level at the first ear.
        return playConstant(fadeLength).getSample(0, fadeLength - 1);
    }

    /** Returns once the loader thread is held up in the load that the change has started. */
    void stallLoadOf(const std::function<void()>& change)
    {
        // The count is taken before the change, and the source raises it before it starts to wait.
        // A higher count therefore means that the loader has reached the stall.
        const auto reads = source->getReadCount();
        source->setStalled(true);
        change();
        ASSERT_TRUE(waitUntil([&] { return source->getReadCount() > reads; }));
    }

    void expectRamp(int length, float from, float to)
    {
        const auto output = playConstant(length);

        // The first sample has already moved by one step and the last one reaches the target. A
        // fade from 1 to 0 over 4800 samples starts at 4799 / 4800 and ends at 0.
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR(output.getSample(0, i), std::lerp(from, to, (i + 1.0) / length), 2.0e-5) << "sample " << i;
    }

    void expectResponse(const BinauralResponse& response, int blockLength = 480)
    {
        ASSERT_EQ(settle(), Status::playing);
        // Silence lets the constant played by settle ring out, since its tail would otherwise add
        // to the response to the noise.
        playConstant(2 * fadeLength, 0.0f);
        const auto input = makeNoise(2, 3000);
        EXPECT_LT(getErrorDb(play(input, blockLength), convolveDirectly(input, response)), -90.0);
    }

    BinauralResponse prerendered(std::int64_t id, int order = 3, double rate = 48000, double ambience = 1.0) const
    {
        // With the engine off, the direct and the diffuse part are mixed and shaped by parameters,
        // ambience and rate.
        return shapeResponse(rooms.at(id).computeResponses(order), rooms.at(id).parameters, ambience, rate);
    }

    BinauralResponse live(std::int64_t id, int order) const
    {
        // With the engine on, the direct part plays alone and unshaped. The 3000 samples match the
        // length of the noise in expectResponse.
        return computeResponse(rooms.at(id).direct, rooms.at(id).decoder, order, 3000);
    }

    void TearDown() override { EXPECT_EQ(allocations, 0); }

    // These come before the wrapper and the source so that they outlive both.
    const std::map<std::int64_t, SyntheticRoom> rooms{
        {1, SyntheticRoom(1, {.order = 5})}, {2, SyntheticRoom(2, {.order = 5})}, {3, SyntheticRoom(3)}};

    const std::shared_ptr<MemoryRoomSource> source = std::make_shared<MemoryRoomSource>();
    SpatialWrapper wrapper;
    int switches = 0, allocations = 0;
    RoomSelection switchedTo;

private:
    // The members written here are plain ones that the tests read, so the call has to come from
    // the thread that plays.
    void onSpatialDataSwitched(const RoomSelection& playing) noexcept override
    {
        ++switches;
        switchedTo = playing;
    }
};

TEST_F(RoomStage, PlaysTheRequestedRoomInEveryModeAndAtEveryRate)
{
    wrapper.select(space(1));

    for (const auto& [rate, blockLength] : {std::pair{44100, 1}, {48000, 77}, {44100, randomLengths}, {48000, 4096}})
    {
        for (const auto order : {3, 5})
        {
            SCOPED_TRACE(testing::Message() << rate << " Hz, block " << blockLength << ", order " << order);
            wrapper.prepare(rate);
            wrapper.setOrder(order);
            wrapper.setEngineOn(true);
            expectResponse(live(1, order), blockLength);

            wrapper.setEngineOn(false);

            for (const auto ambience : {0.0f, 1.0f, 1.7f})
            {
                // The response has to follow a new ambience without another request for the room.
                wrapper.setRoomGain(ambience);
                expectResponse(prerendered(1, order, rate, ambience), blockLength);
            }

            EXPECT_EQ(wrapper.getTailLengthInSamples(), 1792);
        }
    }
}

TEST_F(RoomStage, OneInputChannelFeedsBothLoudspeakers)
{
    start(1);
    playConstant(fadeLength, 0.0f);
    const auto input = makeNoise(2, 2000);
    const auto doubled = makeAudio(2, 2000, [&](int, int i) { return input.getSample(0, i); });
    // The second channel holds other noise, but with one input channel declared it must be ignored
    // on input and still be written as the second ear.
    EXPECT_LT(getErrorDb(play(input, 480, 1), convolveDirectly(doubled, prerendered(1))), -90.0);
}

TEST_F(RoomStage, IsSilentUntilTheFirstRoomHasLoaded)
{
    // The load starts before prepare is called, and it stays held up until the fixture is
    // destroyed.
    stallLoadOf([&] { wrapper.select(space(1)); });
    wrapper.prepare(48000);
    expectRamp(2 * fadeLength, 0.0f, 0.0f);
    EXPECT_EQ(wrapper.getStatus(), Status::switching);
}

TEST_F(RoomStage, EveryChangeFadesOutWaitsAndFadesIn)
{
    // The changes build on each other: the third keeps order 5 from the second, and the last goes
    // on with space 1. The ambience of 0.5 drops out there because the live response does not
    // depend on it.
    const std::tuple<std::function<void()>, std::int64_t, BinauralResponse> changes[] = {
        {[&] { wrapper.select(space(2)); }, 2, prerendered(2)},
        {[&] { wrapper.setOrder(5); }, 2, prerendered(2, 5)},
        {[&] { wrapper.select(space(1), 0.5f); }, 1, prerendered(1, 5, 48000, 0.5)},
        {[&] { wrapper.setEngineOn(true); }, 1, live(1, 5)}};

    auto level = start(1);

    for (const auto& [change, id, response] : changes)
    {
        switches = 0;
        stallLoadOf(change);
        // The fade-out begins with the request and does not wait for the load. Once it is over,
        // the output stays silent and no switch is reported while the loader is held up.
        expectRamp(fadeLength, level, 0.0f);
        expectRamp(fadeLength, 0.0f, 0.0f);
        EXPECT_EQ(switches, 0);

        // Empty blocks let the stage switch without playing any of the fade-in.
        source->setStalled(false);
        float* const nothing[] = {nullptr, nullptr};
        ASSERT_TRUE(waitUntil([&] { return wrapper.process(nothing, nothing, 2, 0), switches > 0; }));

        // The new room starts without history, so the expected output includes its build-up as
        // well as the fade.
        auto expected = convolveDirectly(makeAudio(2, 2 * fadeLength, [](int, int) { return 1; }), response);
        // The gain of sample i is (i + 1) / 4800, so the fade reaches exactly 1 at sample 4799,
        // and from there on the room plays at full level.
        expected.applyGainRamp(0, fadeLength, 1.0f / fadeLength, 1.0f + 1.0f / fadeLength);
        EXPECT_LT(getErrorDb(playConstant(2 * fadeLength), expected), -80.0);
        EXPECT_EQ(switches, 1);
        EXPECT_EQ(switchedTo, space(id));
        level = expected.getSample(0, 2 * fadeLength - 1);
    }
}

TEST_F(RoomStage, AWithdrawnRequestFadesBack)
{
    const auto level = start(1);
    wrapper.select(space(2));
    // Half a fade brings the level down to one half, and the way back has to start from there
    // without a jump.
    expectRamp(fadeLength / 2, level, level / 2);
    wrapper.select(space(1));
    expectRamp(fadeLength / 2, level / 2, level);

    EXPECT_EQ(settle(), Status::playing);
    expectRamp(fadeLength, level, level);
    // The one switch is that of start, as returning to the playing room needs none.
    EXPECT_EQ(switches, 1);

    wrapper.select(space(2));
    expectResponse(prerendered(2));
}

TEST_F(RoomStage, TheNewestRequestWinsWithOneSwitch)
{
    start(3);
    stallLoadOf([&] { wrapper.select(space(1)); });
    playConstant(1000);
    wrapper.select(space(2));
    wrapper.setOrder(5);
    wrapper.setEngineOn(true);
    source->setStalled(false);

    expectResponse(live(2, 5));
    // One switch belongs to start and one to the final state. Space 1, whose load was under way,
    // must never be switched to.
    EXPECT_EQ(switches, 2);
}

TEST_F(RoomStage, TheRoomSurvivesAnySequenceOfPrepares)
{
    const auto level = start(1);
    wrapper.prepare(48000);
    expectRamp(fadeLength, level, level);

    // The source has no inputs for 96000 Hz, so a load at that rate yields no room, and the
    // prepare that follows has to bring it back.
    for (const auto& rates : {std::vector{44100, 48000}, {44100, 48000, 44100}, {96000, 44100}, {48000, 48000}})
    {
        for (const auto rate : rates)
            wrapper.prepare(rate);

        expectResponse(prerendered(1, 3, rates.back()));
    }
}

TEST_F(RoomStage, CachedResponsesServeUntilTheirBlocksAreReplaced)
{
    auto& cache = source->getResponseCache();
    const RoomResponseCache::Key key{space(1), 3, 48000};
    // These blocks are built anew from the filters of room 1, so the cache has to recognise equal
    // blocks and not just the very ones it was given.
    const auto inputs = rooms.at(1).getInputs();

    const auto level = start(1);
    const auto rendered = cache.find(key, inputs);
    ASSERT_NE(rendered, nullptr);
    start(2);
    start(1);
    // The same pointer shows that going back to the room did not render it again.
    EXPECT_EQ(cache.find(key, inputs), rendered);

    // Reading the same files again changes nothing that can be heard.
    source->setRoom(1, inputs, rooms.at(1).parameters);
    wrapper.reload();
    ASSERT_TRUE(waitUntil([&] { return wrapper.getStatus() == Status::playing; }));
    expectRamp(fadeLength, level, level);

    // Space, order and rate stay the same, so the key does too. The changed inputs alone must keep
    // the old response from being used.
    source->setRoom(1, rooms.at(3).getInputs(), rooms.at(3).parameters);
    wrapper.reload();
    expectResponse(prerendered(3));
}

TEST_F(RoomStage, ASpaceWithoutADirectPartPlaysItsDiffuseOne)
{
    auto silent = rooms.at(1).direct;
    // Zeroing the first filter of the first input is enough for the part to count as absent,
    // although its other filters still hold noise.
    std::ranges::fill(silent.early[0][0], 0.0f);
    auto inputs = rooms.at(1).getInputs();
    const RoomResponses diffuseOnly{.diffuse = rooms.at(1).computeResponses(3).diffuse};
    wrapper.prepare(48000);

    for (const auto& direct : {toBlock(silent), std::shared_ptr<const RenderBlock>()})
    {
        inputs.direct = direct;
        source->setRoom(1, inputs, rooms.at(1).parameters);
        wrapper.select(space(1));
        expectResponse(shapeResponse(diffuseOnly, rooms.at(1).parameters, 1.0, 48000));
    }
}

TEST_F(RoomStage, AFailedLoadPassesTheInputThroughUntilTheRoomArrives)
{
    auto silent = rooms.at(1).diffuse;
    // Unlike a direct part, a diffuse part that counts as absent makes the load fail.
    std::ranges::fill(silent.early[0][0], 0.0f);
    const auto [direct, diffuse, decoder] = rooms.at(1).getInputs();
    const auto otherFrame = toBlock(makeEncoderFilters({.frameSize = 192}, 1));

    const auto expectPassThrough = [&]
    {
        // With the engine on the input passes unchanged. With it off the gain of -6 dB applies,
        // which is 10^(-6 / 20) = 0.501187.
        for (const auto& [engineOn, gain] : {std::pair{true, 1.0f}, {false, 0.501187f}})
        {
            wrapper.setEngineOn(engineOn);
            wrapper.select(space(unknownSpace));
            EXPECT_EQ(settle(), Status::failed);
            expectRamp(100, gain, gain);
        }
    };

    start(1);
    expectPassThrough();

    // The diffuse part is missing, then silent, then the decoder is missing, and last the direct
    // part has another frame size than the rest.
    for (const auto& inputs : {RenderInputs{direct, nullptr, decoder},
                               {direct, toBlock(silent), decoder},
                               {direct, diffuse, nullptr},
                               {otherFrame, diffuse, decoder}})
    {
        source->setRoom(unknownSpace, inputs, {});
        expectPassThrough();
    }

    source->setRoom(unknownSpace, {direct, diffuse, decoder}, rooms.at(1).parameters);
    wrapper.select(space(unknownSpace));
    // The last pass of the loops left the engine off, so the prerendered response is expected.
    expectResponse(prerendered(1));
}

TEST_F(RoomStage, RequestsFromOtherThreadsEndInTheLastOne)
{
    start(1);
    std::atomic<int> threadsRunning{2};

    const auto makeRequests = [&](int seed)
    {
        juce::Random random(seed);

        for (int i = 0; i < 200; ++i)
        {
            // The ids run from 0 to 3, and 0 is not in the library, so failing loads are mixed in
            // with good ones.
            wrapper.select(space(random.nextInt(4)));
            wrapper.setOrder(random.nextBool() ? 3 : 5);
            wrapper.setEngineOn(random.nextBool());
            wrapper.setRoomGain(2.0f * random.nextFloat());
            wrapper.resetEngines();
            std::this_thread::sleep_for(std::chrono::microseconds(random.nextInt(2000)));
        }

        --threadsRunning;
    };

    // The threads belong to the loop statement and are joined when it ends. The requests below
    // therefore come after theirs and have to win.
    for (const std::jthread first(makeRequests, 1), second(makeRequests, 2); threadsRunning > 0;)
        EXPECT_LT(playConstant(fadeLength).getRMSLevel(0, 0, fadeLength), 100.0f);

    wrapper.select(space(2));
    wrapper.setOrder(5);
    wrapper.setEngineOn(false);
    wrapper.setRoomGain(0.5f);
    expectResponse(prerendered(2, 5, 48000, 0.5));
}

TEST(RoomResponseCache, DropsWhatBelongsToOneSpaceOrProfile)
{
    // The first key goes with space 1 and the second with profile 8. The third shares its space
    // with the second and its profile with the first, and has to stay.
    const RoomResponseCache::Key keys[] = {{{1, 7, 10}}, {{2, 8, 20}}, {{2, 7, 20}}};
    RoomResponseCache cache;

    for (const auto& key : keys)
        cache.store(key, {}, std::make_shared<const RoomResponses>());

    cache.dropSpace(1);
    cache.dropProfile(8);
    EXPECT_FALSE(cache.find(keys[0], {}));
    EXPECT_FALSE(cache.find(keys[1], {}));
    EXPECT_TRUE(cache.find(keys[2], {}));
}

} // namespace
} // namespace ostrel::test
