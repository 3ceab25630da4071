/*
 * `load` fills either the convolver or the engine, and the other methods choose their path by
 * which pointer is set. If neither is, `process` copies the input at a gain. Loading has to be
 * finished before the slot is played, since nothing here locks.
 */
#include "dsp/room/SpatialAudioRenderDataLoader.h"

namespace ostrel
{

void SpatialAudioRenderDataLoader::load(const RenderInputs& inputs, const RoomParameters& parameters,
                                        RoomResponseCache& cache, float ambience,
                                        const SpatialAudioPrerender::StopCheck& shouldStop)
{
    if (!inputs.isPlayable())
        return;

    // A null result, from a render that was stopped or failed, leaves `convolver` empty and the
    // slot unloaded.
    if (request.engineOn)
        loadEngine(inputs);
    else if (auto responses = findOrRenderResponses(inputs, cache, shouldStop))
        convolver =
            std::make_unique<PartitionedConvolver>(std::move(responses), parameters, request.sampleRate, ambience);
}

void SpatialAudioRenderDataLoader::loadEngine(const RenderInputs& inputs)
{
    const auto& ids = request.selection;

    // Space and profile may be 0, but a playback system id has to be positive.
    if (inputs.direct == nullptr || ids.spaceId < 0 || ids.profileId < 0 || ids.playbackSystemId <= 0)
        return;

    auto renderer = std::make_unique<SpatialAudioRender>(request.order);

    // The renderer becomes the engine only after its blocks have loaded, so a failure never leaves
    // a half-prepared engine that `isLoaded` would report as ready.
    if (renderer->loadBlocks(*inputs.direct, *inputs.decoder))
        engine = std::move(renderer);
}

std::shared_ptr<const RoomResponses>
SpatialAudioRenderDataLoader::findOrRenderResponses(const RenderInputs& inputs, RoomResponseCache& cache,
                                                    const SpatialAudioPrerender::StopCheck& shouldStop) const
{
    const RoomResponseCache::Key key{request.selection, request.order, static_cast<int>(request.sampleRate)};

    if (auto cached = cache.find(key, inputs))
        return cached;

    auto rendered = SpatialAudioPrerender(request.order, shouldStop).prerenderBoth(inputs);

    // Nothing is stored for a render without a result, so the next request for this room renders
    // again.
    if (!rendered)
        return nullptr;

    auto responses = std::make_shared<const RoomResponses>(std::move(*rendered));
    // The cache and the caller share one set of responses, which is const because a convolver may
    // be reading it while others look it up.
    cache.store(key, inputs, responses);
    return responses;
}

int SpatialAudioRenderDataLoader::getTailLengthInSamples() const noexcept
{
    if (convolver != nullptr)
        return convolver->getTailLengthInSamples();

    return engine != nullptr ? engine->getTailLengthInSamples() : 0;
}

void SpatialAudioRenderDataLoader::setRoomGain(float ambience) noexcept
{
    // Only the convolver follows the ambience; a slot with the real-time engine ignores the call.
    if (convolver != nullptr)
        convolver->setRoomGain(ambience);
}

void SpatialAudioRenderDataLoader::resetEngine() noexcept
{
    if (engine != nullptr)
        engine->reset();
}

void SpatialAudioRenderDataLoader::process(const float* const* input, float* const* output, int numSamples) noexcept
{
    if (convolver != nullptr)
    {
        convolver->process(input, output, numSamples);
    }
    else if (engine != nullptr)
    {
        engine->process(input, output, channelCount, numSamples);
    }
    else
    {
        // `passThroughGain` applies only where pre-rendered responses were asked for. A request
        // for the engine passes its input at unchanged level.
        const auto gain = request.engineOn ? 1.0f : passThroughGain;

        // Backwards, because in place a mono input is also output 0.
        for (int channel = channelCount - 1; channel >= 0; --channel)
            juce::FloatVectorOperations::multiply(output[channel], input[channel], gain, numSamples);
    }
}

} // namespace ostrel
