#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

namespace ostrel
{

/** Peaks and latched clip marks of a stereo signal. The audio thread feeds it; any thread may read and clear it. */
class PeakMeter
{
public:
    enum class Channel
    {
        left,
        right
    };

    /** A peak at or above this linear level sets the channel's clip mark. */
    static constexpr float clipThreshold = 1.0f;

    /** Audio thread. Takes in the next part of a block; a mono one counts as silent on the right. */
    void measure(juce::dsp::AudioBlock<const float> part) noexcept;

    /** Audio thread. Shows the peaks of the parts since the last call. */
    void finishBlock() noexcept;

    /** The largest magnitude in the last block, linear. */
    float getPeak(Channel channel) const noexcept;

    /** The largest magnitude since the last call, so that a display which polls misses no block. For one reader. */
    float takeHighestPeak(Channel channel) noexcept;

    /** Whether the channel reached the threshold since the marks were cleared. */
    bool hasClipped(Channel channel) const noexcept;

    void clearClipFlags() noexcept;

    /** Not while the audio runs. Zeroes the peaks and clears the clip marks. */
    void reset() noexcept;

private:
    struct Level
    {
        float measured = 0.0f;
        std::atomic<float> last{0.0f};
        std::atomic<float> highest{0.0f};
        std::atomic<bool> clipped{false};
    };

    std::array<Level, 2> levels;
};

} // namespace ostrel
