#pragma once

#include "dsp/render/RenderInputs.h"
#include "dsp/render/RoomResponses.h"

#include <functional>
#include <optional>

namespace ostrel
{

/** Turns render blocks into impulse responses by playing an impulse through SpatialAudioRender. Any thread but the
    audio thread. */
class SpatialAudioPrerender
{
public:
    /** Asked every 256 samples whether the result is no longer wanted. */
    using StopCheck = std::function<bool()>;

    /** Renders at order 5 if `order` is 5, else at order 3. */
    explicit SpatialAudioPrerender(int order, StopCheck shouldStop = {});

    /** One part of a space. It starts with the renderer's frame of latency and ends at the first multiple of 256
        samples past the encoder's response length. Nothing if the renderer refuses the pair, or when stopped. */
    std::optional<BinauralResponse> prerender(const RenderBlock& encoder, const RenderBlock& decoder) const;

    /** Both parts of a space, or the diffuse one alone if the direct block is missing or silent. Nothing if the inputs
        are not playable, if a part that is there cannot be rendered, or when stopped. */
    std::optional<RoomResponses> prerenderBoth(const RenderInputs& inputs) const;

private:
    int rendererOrder;
    StopCheck stopCheck;
};

} // namespace ostrel
