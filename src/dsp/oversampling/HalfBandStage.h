#pragma once

#include <span>
#include <vector>

namespace ostrel
{
/** Takes one channel to half its rate and back, through a linear-phase half-band FIR filter in each direction.

    A sample at the lower rate is due with every even sample of the stream at the upper rate, wherever the blocks are
    cut: it depends on nothing later, and gives that sample and the next on the way back. So blocks of odd length need
    no extra delay. */
class HalfBandStage
{
public:
    /** Each filter has 4k + 3 taps. Allocates. */
    HalfBandStage(std::span<const float> downTaps, std::span<const float> upTaps, size_t maxUpperLength);

    /** Returns how many samples it wrote to `lower`: half as many as it read, rounded up or down. */
    size_t processDown(std::span<const float> upper, float* lower) noexcept;

    /** Fills a block as long as the one that `processDown` just read, from as many samples as that wrote. */
    void processUp(const float* lower, std::span<float> upper) noexcept;

    void reset() noexcept;

private:
    /** A block of samples with the end of the earlier ones in front, so that a filter can read it at any delay. */
    class History
    {
    public:
        History(size_t longestDelay, size_t maxLength) : maxDelay(longestDelay), samples(longestDelay + maxLength) {}

        float* delayedBy(size_t delay) noexcept { return samples.data() + (maxDelay - delay); }
        void advance(size_t length) noexcept;
        void clear() noexcept;

    private:
        size_t maxDelay;
        std::vector<float> samples;
    };

    /** The two polyphase branches of a half-band filter: a symmetric FIR of its even taps, and a plain delay. */
    struct Branches
    {
        Branches(std::span<const float> taps, float gain);

        /** Writes the even branch's output. */
        void filter(History& input, float* output, size_t length) const noexcept;

        std::vector<float> evenTaps;
        float centreTap;
        size_t centreDelay; ///< At the lower rate.
    };

    size_t countEvenSamples(size_t upperLength) const noexcept { return (upperLength + 1 - firstEven) / 2; }

    Branches down, up;
    History evenInput, oddInput, lowerInput;
    std::vector<float> evenOutput;
    float lastInput = 0.0f;
    size_t firstEven = 0; ///< Where the current block has its first even sample of the stream: 0 or 1.
};
} // namespace ostrel
