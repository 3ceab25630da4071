#pragma once

#include "dsp/render/RenderBlock.h"

namespace ostrel
{

/** The real-time engine: renders two loudspeaker feeds, through a space and a binaural profile, to the ears.

    The early layer encodes each feed into spherical harmonics and decodes them to the ears; the late layer convolves
   the sum of the feeds straight to the ears. The listener's head does not turn, so encoder and decoder are multiplied
   out when they are loaded, and playing costs the same at every order. The output lags by one frame of the blocks.

    One thread at a time. Only `process` and `reset` are fit for the audio thread.
*/
class SpatialAudioRender
{
public:
    /** Renders at order 5 if `order` is 5, else at order 3. */
    explicit SpatialAudioRender(int order);
    ~SpatialAudioRender();

    /** Starts from silence with these filters, and keeps no reference to the blocks. An encoder of another order is
        rendered at the lower of the two. Unloads and returns false if a block has the wrong role, if the frame sizes
        differ, or if the decoder's order is too low. */
    bool loadBlocks(const RenderBlock& encoder, const RenderBlock& decoder);

    /** Unloads. */
    void clear();

    /** Drops the frame that is arriving and the one that is being played; the tails go on. */
    void reset() noexcept;

    /** Any number of samples, in place or not. With one channel, it feeds both loudspeakers and gets the left ear.
       While nothing is loaded the input passes unchanged. */
    void process(const float* const* input, float* const* output, int numChannels, int numSamples) noexcept;

    /** The samples after which an impulse has died away, latency included; 0 while nothing is loaded. */
    int getTailLengthInSamples() const noexcept;

private:
    struct Layers;

    int shChannelCount;
    std::unique_ptr<Layers> layers;
};

} // namespace ostrel
