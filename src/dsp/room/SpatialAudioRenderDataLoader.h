#pragma once

#include "dsp/render/SpatialAudioPrerender.h"
#include "dsp/render/SpatialAudioRender.h"
#include "dsp/room/PartitionedConvolver.h"
#include "dsp/room/RoomRequest.h"
#include "dsp/room/RoomResponseCache.h"

namespace ostrel
{

/** A slot of the room stage: one request, made ready to play. The loader thread loads it and hands it over; from then
    on it is the audio thread's. A slot that is not loaded passes its input through. */
class SpatialAudioRenderDataLoader
{
public:
    /** Two loudspeakers in, two ears out. */
    static constexpr int channelCount = 2;

    class LoaderThread;

    explicit SpatialAudioRenderDataLoader(const RoomRequest& roomRequest) : request(roomRequest) {}

    /** Loader thread. Loads the real-time engine, or the convolver with responses that it finds in the cache or renders
        and stores there, as the request says. The slot stays unloaded if the inputs do not allow it, or when stopped.
     */
    void load(const RenderInputs& inputs, const RoomParameters& parameters, RoomResponseCache& cache, float ambience,
              const SpatialAudioPrerender::StopCheck& shouldStop);

    bool isLoaded() const noexcept { return convolver != nullptr || engine != nullptr; }
    const RoomSelection& getSelection() const noexcept { return request.selection; }
    int getTailLengthInSamples() const noexcept;

    void setRoomGain(float ambience) noexcept;

    /** The level at which the input stands in for pre-rendered responses. */
    void setPassThroughGain(float gain) noexcept { passThroughGain = gain; }

    void resetEngine() noexcept;

    /** Two channels in and out, any number of samples, in place or not. */
    void process(const float* const* input, float* const* output, int numSamples) noexcept;

private:
    void loadEngine(const RenderInputs& inputs);

    std::shared_ptr<const RoomResponses>
    findOrRenderResponses(const RenderInputs& inputs, RoomResponseCache& cache,
                          const SpatialAudioPrerender::StopCheck& shouldStop) const;

    RoomRequest request;
    std::unique_ptr<PartitionedConvolver> convolver;
    std::unique_ptr<SpatialAudioRender> engine;
    float passThroughGain = 1.0f;
};

} // namespace ostrel
