/*
 * Records what SpatialAudioRender puts out for one impulse per input, in blocks of 256 samples.
 * `prerenderBoth` runs this for the direct part, if there is one, and then for the diffuse part; a
 * refusal or a stop in either discards the whole result.
 */
#include "dsp/render/SpatialAudioPrerender.h"

#include "dsp/render/SpatialAudioRender.h"

namespace ostrel
{

namespace
{

constexpr int blockSize = 256;
constexpr int channelCount = 2;

} // namespace

SpatialAudioPrerender::SpatialAudioPrerender(int order, StopCheck shouldStop)
    : rendererOrder(order), stopCheck(std::move(shouldStop))
{}

std::optional<BinauralResponse> SpatialAudioPrerender::prerender(const RenderBlock& encoder,
                                                                 const RenderBlock& decoder) const
{
    const juce::ScopedNoDenormals noDenormals;
    // Always adds a block, even to an exact multiple: 19712 samples become 19968.
    const auto length = (encoder.getDimensions().getResponseLength() / blockSize + 1) * blockSize;

    SpatialAudioRender renderer(rendererOrder);
    BinauralResponse response;

    for (int input = 0; input < channelCount; ++input)
    {
        // Loading again for each input starts from silence. `reset` would not do, as it lets the
        // left impulse's tail run on into the right one's response.
        if (!renderer.loadBlocks(encoder, decoder))
            return std::nullopt;

        auto& buffer = response[input];
        buffer.setSize(channelCount, length);
        buffer.clear();
        buffer.setSample(input, 0, 1.0f);

        for (int start = 0; start < length; start += blockSize)
        {
            if (stopCheck && stopCheck())
                return std::nullopt;

            // Rendered in place: each block of the impulse is replaced by its response.
            float* const block[] = {buffer.getWritePointer(0, start), buffer.getWritePointer(1, start)};
            renderer.process(block, block, channelCount, blockSize);
        }
    }

    return response;
}

std::optional<RoomResponses> SpatialAudioPrerender::prerenderBoth(const RenderInputs& inputs) const
{
    if (!inputs.isPlayable())
        return std::nullopt;

    // Without a direct part this holds empty buffers rather than nothing, so that nothing still
    // means failure.
    auto direct = inputs.hasDirectPart() ? prerender(*inputs.direct, *inputs.decoder) : BinauralResponse{};

    if (!direct)
        return std::nullopt;

    auto diffuse = prerender(*inputs.diffuse, *inputs.decoder);

    if (!diffuse)
        return std::nullopt;

    return RoomResponses{std::move(*direct), std::move(*diffuse)};
}

} // namespace ostrel
