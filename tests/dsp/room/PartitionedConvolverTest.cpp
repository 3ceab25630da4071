/*
 * Checks the convolver that plays prerendered room responses, with shapeResponse and
 * convolveDirectly as the reference. Noise responses are handed over together with the room
 * parameters, a sample rate and an ambience, and the convolver has to apply the same shaping
 * itself. The tests cover lengths around multiples of 512, the cut after two seconds, the timing
 * of an ambience change during playback and parameters far outside any sensible range.
 */
#include "dsp/room/PartitionedConvolver.h"

#include "tests/dsp/StageSignals.h"
#include "tests/dsp/rooms/SyntheticRoom.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

const RoomParameters ordinary{0.4f, 90.0f, -3.0f, {0.5f, -1.0f, -2.0f, 0.25f, -1.5f, 3.0f}};

/** Noise that does not decay at all. */
std::shared_ptr<const RoomResponses> makeResponses(int directLength, int diffuseLength)
{
    // The four buffers have their own seeds, so that mixing up inputs, or the direct and the
    // diffuse part, would show in the output.
    return std::make_shared<const RoomResponses>(
        RoomResponses{{makeNoise(2, directLength, 11), makeNoise(2, directLength, 12)},
                      {makeNoise(2, diffuseLength, 13), makeNoise(2, diffuseLength, 14)}});
}

Audio makeImpulse(int length)
{
    // The condition turns into 1 for the first sample of the first channel and 0 elsewhere. The
    // output is then the response of the first input at both ears.
    return makeAudio(2, length, [](int channel, int i) { return channel == 0 && i == 0; });
}

Audio play(PartitionedConvolver& convolver, const Audio& input, int blockLength)
{
    return playInBlocks(input, blockLength,
                        [&](Block block)
                        {
                            float* const data[] = {block.getChannelPointer(0), block.getChannelPointer(1)};
                            convolver.process(data, data, static_cast<int>(block.getNumSamples()));
                        });
}

TEST(PartitionedConvolver, MatchesADirectConvolution)
{
    struct Case
    {
        int directLength, diffuseLength;
        float ambience;
        double rate;
        RoomParameters parameters = ordinary;
    };

    // The lengths sit on and just past multiples of 512, such as 2561 = 5 * 512 + 1. One case has
    // no direct part, and one has a direct part of 3000 samples, which ends with the diffuse one
    // at 1000. The last case has a T60 of zero, which makes the ambience count as 1 and leaves the
    // decay alone.
    const Case cases[] = {{1, 1, 1.0f, 48000},
                          {512, 512, 0.0f, 44100},
                          {513, 513, 2.0f, 48000},
                          {0, 2561, 0.4f, 48000},
                          {700, 7500, 1.6f, 44100},
                          {3000, 1000, 0.0f, 48000},
                          {900, 900, 0.0f, 48000, {0.0f, 0.0f, 2.0f, ordinary.LoudnessModel_params}}};

    const auto input = makeNoise(2, 9000);

    for (const auto& [directLength, diffuseLength, ambience, rate, parameters] : cases)
    {
        const auto responses = makeResponses(directLength, diffuseLength);
        const auto expected = convolveDirectly(input, shapeResponse(*responses, parameters, ambience, rate));

        for (const auto blockLength : {1, 127, 512, randomLengths, 8192})
        {
            // A new convolver for each block length starts without history, as the expected output
            // does.
            PartitionedConvolver convolver(responses, parameters, rate, ambience);
            EXPECT_LT(getErrorDb(play(convolver, input, blockLength), expected), -90.0)
                << "length " << diffuseLength << ", block " << blockLength;
        }
    }
}

TEST(PartitionedConvolver, PlaysTwoSecondsInFullAndCutsWhatIsLonger)
{
    const auto responses = makeResponses(0, 110000);

    // Two seconds are rounded up to whole partitions of 512: 88200 samples take 173 of them at
    // 44100 Hz, and 96000 take 188 at 48000 Hz.
    for (const auto& [rate, length] : {std::pair{44100, 173 * 512}, {48000, 188 * 512}})
    {
        auto expected = responses->diffuse[0];
        expected.clear(length, 110000 - length);

        // Default parameters with an ambience of 1 leave the response as it is, so it can be
        // compared unshaped.
        PartitionedConvolver convolver(responses, {}, rate, 1.0f);
        EXPECT_EQ(convolver.getTailLengthInSamples(), length);
        EXPECT_LT(getErrorDb(play(convolver, makeImpulse(110000), 480), expected), -90.0);
    }
}

TEST(PartitionedConvolver, AnAmbienceMoveIsAStraightLineOf50MsBetweenTwoExactRooms)
{
    // The crossing is 50 ms at 48000 Hz. It begins 2048 samples after the request and ends at 2048
    // + 2400 = 4448, inside the stretch of 5120, so that a move is complete before the next one is
    // requested.
    constexpr int crossing = 2400, lead = 4 * 512, stretch = 10 * 512;
    const auto responses = makeResponses(700, 9000);
    const auto input = makeNoise(2, 4 * stretch);
    const float ambiences[] = {1.0f, 0.0f, 2.0f, 0.7f};
    std::vector<Audio> rooms;

    for (const auto ambience : ambiences)
        rooms.push_back(convolveDirectly(input, shapeResponse(*responses, ordinary, ambience, 48000)));

    const auto expected = makeAudio(2, input.getNumSamples(),
                                    [&](int ear, int i)
                                    {
                                        // Sample 2048 of a stretch is the first to move, by 1 /
                                        // 2400, and sample 4447 reaches the new room. In the first
                                        // stretch both rooms are the same one, so nothing moves
                                        // there.
                                        const auto progress =
                                            std::clamp((i % stretch - lead + 1.0) / crossing, 0.0, 1.0);
                                        return std::lerp(rooms[std::max(0, i / stretch - 1)].getSample(ear, i),
                                                         rooms[i / stretch].getSample(ear, i), progress);
                                    });

    for (const auto blockLength : {5, 64, 1024})
    {
        PartitionedConvolver convolver(responses, ordinary, 48000, ambiences[0]);
        std::size_t position = 0;

        const auto output =
            playInBlocks(input, blockLength,
                         [&](Block block)
                         {
                             float* const data[] = {block.getChannelPointer(0), block.getChannelPointer(1)};
                             // The block lengths 5, 64 and 1024 all divide 5120, so a new value
                             // arrives exactly at the start of a stretch and no block is cut
                             // short. Repeating the same value on the blocks that follow must not
                             // restart the move.
                             convolver.setRoomGain(ambiences[position / stretch]);
                             convolver.process(data, data, blockLength);
                             position += blockLength;
                         });

        EXPECT_LT(getErrorDb(output, expected), -90.0) << "block " << blockLength;
    }
}

TEST(PartitionedConvolver, AbsurdParametersGiveNeitherSilenceNorABlast)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();

    // Next to zero, negative, huge and non-finite values, there is a T60 of 0.00011, just above
    // the 0.0001 from which the shaping takes effect.
    const RoomParameters cases[] = {{0.5f, 0.0f},           {0.5f, -50.0f},
                                    {0.5f, 1.0e-20f},       {0.5f, 1.0e20f},
                                    {0.00011f, 100.0f},     {0.00011f, 400.0f},
                                    {0.5f, 100.0f, 1.0e9f}, {2.0f, 100.0f, 60.0f, {1.0e38f, 1.0e38f, 0.0f, 1.0e38f}},
                                    {nan, nan, nan, {nan}}, {infinity, -infinity, infinity, {infinity, -infinity}}};

    const auto responses = makeResponses(1000, 96000);
    const auto plainLevel = responses->diffuse[0].getRMSLevel(0, 0, 96000);

    for (const auto& parameters : cases)
    {
        for (const auto ambience : {0.0f, 1.0e9f})
        {
            PartitionedConvolver convolver(responses, parameters, 48000, ambience);
            const auto level = play(convolver, makeImpulse(96000), 512).getRMSLevel(0, 0, 96000) / plainLevel;
            // A level that is not a number fails both comparisons, so it is caught here as well.
            // The loop refers to the array elements themselves, which lets the pointer difference
            // give the index of the case.
            EXPECT_TRUE(level > 0.001f && level < 160.0f) << level << " in case " << &parameters - cases;
        }
    }
}

} // namespace
} // namespace ostrel::test
