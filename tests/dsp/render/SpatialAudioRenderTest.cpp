/*
 * Checks the live renderer and the offline prerenderer against responses computed in double
 * precision from the same filters. Encoder and decoder filters are written to blocks and loaded,
 * noise is played through them, and the output is compared in decibels with a direct convolution.
 * Further tests pin down what a refused pair, a reset and a request to stop leave behind. A
 * renderer has to be given its pair through loadBlocks before it plays a room, and loading again
 * starts it afresh.
 */
#include "dsp/render/SpatialAudioRender.h"
#include "dsp/render/SpatialAudioPrerender.h"

#include "tests/dsp/StageSignals.h"
#include "tests/dsp/rooms/SyntheticRoom.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

// Processes in place, as input and output are the same pointers. With one channel, channels - 1 is
// 0, so both pointers lead to channel 0 and the second one stays valid.
Audio play(SpatialAudioRender& renderer, const Audio& input, int blockLength)
{
    return playInBlocks(input, blockLength,
                        [&](Block block)
                        {
                            const auto channels = static_cast<int>(block.getNumChannels());
                            float* const data[] = {block.getChannelPointer(0), block.getChannelPointer(channels - 1)};
                            renderer.process(data, data, channels, static_cast<int>(block.getNumSamples()));
                        });
}

TEST(SpatialAudioRender, MatchesADirectConvolution)
{
    // Where the order of the renderer and that of the filters differ, the lower one decides how
    // many channels count: order 5 with order 3 filters uses 16 channels, not 36.
    const std::pair<int, RoomShape> cases[] = {
        {3, {.order = 3}},
        {5, {.order = 5}},
        {3, {.order = 5}},
        {5, {.order = 3}},
        {5, {.order = 0, .earlyPartitionCount = 32, .latePartitionCount = 1}},
        {3, {.earlyPartitionCount = 10, .latePartitionCount = 7}}, // a late hop that is no power of two
        {3, {.earlyPartitionCount = 2, .latePartitionCount = 39}},
        {3, {.earlyPartitionCount = 1, .latePartitionCount = 1}},
        {3, {.earlyPartitionCount = 3, .latePartitionCount = 0}},
        {5, {.frameSize = 192, .earlyPartitionCount = 3}}};

    const auto input = makeNoise(2, 7000);

    for (const auto& [order, shape] : cases)
    {
        const auto encoder = makeEncoderFilters(shape, 1);
        const auto decoder = makeDecoderFilters(5, 2, shape.frameSize);
        const auto expected = convolveDirectly(input, computeResponse(encoder, decoder, order, input.getNumSamples()));
        SpatialAudioRender renderer(order);

        // The renderer is reused while the expected output starts from silence, so loading must
        // also clear the history of the previous pass.
        for (const auto blockLength : {1, 63, randomLengths, 8192})
        {
            ASSERT_TRUE(renderer.loadBlocks(*toBlock(encoder), *toBlock(decoder)));
            EXPECT_LT(getErrorDb(play(renderer, input, blockLength), expected), -90.0)
                << "order " << order << ", " << shape.earlyPartitionCount << " early partitions, block " << blockLength;
        }
    }
}

TEST(SpatialAudioRender, OneChannelFeedsBothLoudspeakersAndMissingFiltersAreSilent)
{
    auto encoder = makeEncoderFilters({}, 1);
    // Takes away the early filters of the second input and the late filter of the second ear.
    // computeResponse counts both as silence, and the renderer has to agree.
    encoder.early.pop_back();
    encoder.late.pop_back();
    const auto decoder = makeDecoderFilters(3, 2);
    const auto mono = makeNoise(1, 3000);
    const auto doubled = makeAudio(2, 3000, [&](int, int i) { return mono.getSample(0, i); });
    auto expected = convolveDirectly(doubled, computeResponse(encoder, decoder, 3, 3000));
    SpatialAudioRender renderer(3);

    ASSERT_TRUE(renderer.loadBlocks(*toBlock(encoder), *toBlock(decoder)));
    EXPECT_LT(getErrorDb(play(renderer, doubled, 100), expected), -90.0);

    ASSERT_TRUE(renderer.loadBlocks(*toBlock(encoder), *toBlock(decoder)));
    // Keeps the first ear of the result, which is what a block with a single channel can hold.
    expected.setSize(1, 3000, true);
    EXPECT_LT(getErrorDb(play(renderer, mono, 100), expected), -90.0);
}

TEST(SpatialAudioRender, ARefusedPairUnloadsItAndCannotBePrerendered)
{
    const auto encoder = toBlock(makeEncoderFilters({.order = 5}, 1));
    const auto decoder = toBlock(makeDecoderFilters(5, 2));
    const auto input = makeNoise(2, 500);

    // The pairs are a decoder of too low an order, a decoder with another frame size, and two
    // pairs with one block in the wrong role.
    for (const auto& [first, second] : {std::pair{encoder, toBlock(makeDecoderFilters(3, 2))},
                                        {encoder, toBlock(makeDecoderFilters(5, 2, 192))},
                                        {encoder, encoder},
                                        {decoder, decoder}})
    {
        SpatialAudioRender renderer(5);
        // A good pair goes in first, so the unchanged input below shows that the refusal removed
        // it.
        ASSERT_TRUE(renderer.loadBlocks(*encoder, *decoder));
        EXPECT_FALSE(renderer.loadBlocks(*first, *second));
        EXPECT_LT(getErrorDb(play(renderer, input, 100), input), -200.0);
        EXPECT_FALSE(SpatialAudioPrerender(5).prerender(*first, *second));
    }
}

TEST(SpatialAudioRender, ResetDropsOneFrameAndKeepsTheTail)
{
    const SyntheticRoom room(1);
    SpatialAudioRender renderer(3);
    ASSERT_TRUE(renderer.loadBlocks(*toBlock(room.direct), *toBlock(room.decoder)));
    play(renderer, makeNoise(2, 640), 64);
    renderer.reset();

    const auto tail = renderer.getTailLengthInSamples();
    const auto output = play(renderer, makeAudio(2, 2 * tail, [](int, int) { return 0; }), 64);
    // The frame in progress at the reset is lost, which makes the first 64 samples exactly zero.
    // The next 64 still ring with the noise played before, and after the tail length that has died
    // away.
    EXPECT_EQ(output.getMagnitude(0, 64), 0.0f);
    EXPECT_GT(output.getMagnitude(64, 64), 0.01f);
    EXPECT_LT(output.getMagnitude(tail, tail), 1.0e-6f);
}

TEST(SpatialAudioPrerender, RendersBothPartsAtOrderFiveOrElseThree)
{
    const SyntheticRoom room(1, {.order = 5, .earlyPartitionCount = 10, .latePartitionCount = 20});

    // Order 4 falls back to order 3.
    for (const auto& [order, renderedOrder] : {std::pair{3, 3}, {4, 3}, {5, 5}})
    {
        const auto rendered = SpatialAudioPrerender(order).prerenderBoth(room.getInputs()).value();
        const auto expected = room.computeResponses(renderedOrder);

        for (const auto input : {0, 1})
        {
            // With frames of 64 samples the filters span 10 * 64 early and 20 * 640 late taps,
            // 13440 in all. The next multiple of 256 is 13568.
            ASSERT_EQ(rendered.diffuse[input].getNumSamples(), 13568);
            EXPECT_LT(getErrorDb(rendered.direct[input], expected.direct[input]), -90.0);
            EXPECT_LT(getErrorDb(rendered.diffuse[input], expected.diffuse[input]), -90.0);
        }
    }
}

TEST(SpatialAudioPrerender, GivesUpAtTheFirstRequestToStop)
{
    const auto inputs = SyntheticRoom(1).getInputs();

    for (const auto stopAt : {1, 10, 28})
    {
        int asked = 0;
        // The answer stays true from the request numbered stopAt on, so a prerenderer that kept
        // asking after it would push the count past stopAt.
        EXPECT_FALSE(SpatialAudioPrerender(3, [&] { return ++asked >= stopAt; }).prerenderBoth(inputs));
        EXPECT_EQ(asked, stopAt);
    }
}

} // namespace
} // namespace ostrel::test
