/*
 * Splits a half-band filter into its even taps and its centre tap, so that both directions do
 * their arithmetic at the lower rate. `processDown` and `processUp` share `firstEven`, which says
 * where the even samples of the stream fall in the block. Only `processUp` moves it on, so the two
 * have to be called in turn, with blocks of equal length.
 */
#include "dsp/oversampling/HalfBandStage.h"

#include <algorithm>

namespace ostrel
{
namespace
{
/** Makes up for the zeros that up-sampling puts between the samples. */
constexpr float upSamplingGain = 2.0f;
} // namespace

// Moves the last `maxDelay` samples to the front, where the next block finds them as its past.
// With a delay of 3 and a block of 4, samples 4 to 6 move to 0 to 2.
void HalfBandStage::History::advance(size_t length) noexcept
{
    std::shift_left(samples.data(), delayedBy(0) + length, static_cast<std::ptrdiff_t>(length));
}

void HalfBandStage::History::clear() noexcept
{
    std::fill_n(samples.begin(), maxDelay, 0.0f);
}

// Of 7 taps, those at 0, 2, 4 and 6 go to the even branch and the one at 3 is the centre, with a
// delay of 1. Taps 1 and 5 are zero in a half-band filter and are left out.
HalfBandStage::Branches::Branches(std::span<const float> taps, float gain)
    : centreTap(gain * taps[taps.size() / 2]), centreDelay(taps.size() / 4)
{
    for (size_t i = 0; i < taps.size(); i += 2)
        evenTaps.push_back(gain * taps[i]);
}

// Tap by tap over the whole block, which vectorises; mirrored taps share their multiplication.
void HalfBandStage::Branches::filter(History& input, float* output, size_t length) const noexcept
{
    std::fill_n(output, length, 0.0f);

    for (size_t delay = 0; delay < evenTaps.size() / 2; ++delay)
    {
        const auto tap = evenTaps[delay];
        const auto* newer = input.delayedBy(delay);
        const auto* older = input.delayedBy(evenTaps.size() - 1 - delay);

        for (size_t i = 0; i < length; ++i)
            output[i] += (newer[i] + older[i]) * tap;
    }
}

HalfBandStage::HalfBandStage(std::span<const float> downTaps, std::span<const float> upTaps, size_t maxUpperLength)
    : down(downTaps, 1.0f), up(upTaps, upSamplingGain), evenInput(down.evenTaps.size() - 1, maxUpperLength / 2 + 1),
      oddInput(down.centreDelay, maxUpperLength / 2 + 1), lowerInput(up.evenTaps.size() - 1, maxUpperLength / 2 + 1),
      evenOutput(maxUpperLength / 2 + 1)
{}

size_t HalfBandStage::processDown(std::span<const float> upper, float* lower) noexcept
{
    // From a fresh start, a block of 5 gives 3 samples and the following block of 3 gives 1.
    const auto length = countEvenSamples(upper.size());
    auto* even = evenInput.delayedBy(0);
    auto* odd = oddInput.delayedBy(0);

    for (size_t i = 0, position = firstEven; i < length; ++i, position += 2)
    {
        even[i] = upper[position];
        // The odd branch needs the sample just before each even one, which for an even sample at
        // position 0 is the last of the previous block.
        odd[i] = position > 0 ? upper[position - 1] : lastInput;
    }

    if (!upper.empty())
        lastInput = upper.back();

    down.filter(evenInput, lower, length);
    const auto* centre = oddInput.delayedBy(down.centreDelay);

    for (size_t i = 0; i < length; ++i)
        lower[i] += centre[i] * down.centreTap;

    evenInput.advance(length);
    oddInput.advance(length);
    return length;
}

void HalfBandStage::processUp(const float* lower, std::span<float> upper) noexcept
{
    const auto length = countEvenSamples(upper.size());
    std::copy_n(lower, length, lowerInput.delayedBy(0));
    up.filter(lowerInput, evenOutput.data(), length);

    for (size_t i = 0; i < length; ++i)
        upper[firstEven + 2 * i] = evenOutput[i];

    // A block that opens with an odd sample still owes it to the last sample of the block before.
    const auto* centre = lowerInput.delayedBy(up.centreDelay + firstEven);

    for (size_t i = 0, position = 1 - firstEven; position < upper.size(); ++i, position += 2)
        upper[position] = centre[i] * up.centreTap;

    lowerInput.advance(length);
    // An odd length swaps the places of even and odd samples in the next block.
    firstEven = (firstEven + upper.size()) % 2;
}

void HalfBandStage::reset() noexcept
{
    evenInput.clear();
    oddInput.clear();
    lowerInput.clear();
    lastInput = 0.0f;
    // The next block counts as the start of the stream, so its first sample is even.
    firstEven = 0;
}
} // namespace ostrel
