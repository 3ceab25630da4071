/*
 * Gathers peaks in a plain field on the audio thread and publishes them through atomics at each
 * finishBlock(), for other threads to read.
 */
#include "processor/chain/PeakMeter.h"

namespace ostrel
{

void PeakMeter::measure(juce::dsp::AudioBlock<const float> part) noexcept
{
    for (size_t channel = 0; channel < std::min(part.getNumChannels(), levels.size()); ++channel)
    {
        const auto range = part.getSingleChannelBlock(channel).findMinAndMax();
        auto& measured = levels[channel].measured;
        // The negated minimum and the maximum together give the magnitude: a range of -0.8 to 0.5
        // yields 0.8.
        measured = std::max({measured, -range.getStart(), range.getEnd()});
    }
}

void PeakMeter::finishBlock() noexcept
{
    for (auto& level : levels)
    {
        const auto peak = std::exchange(level.measured, 0.0f);
        level.last.store(peak, std::memory_order_relaxed);

        // A reader may zero the value between this load and the exchange. The exchange then fails
        // and reloads it, and the peak is tried again instead of being lost.
        auto highest = level.highest.load(std::memory_order_relaxed);
        while (peak > highest && !level.highest.compare_exchange_weak(highest, peak, std::memory_order_relaxed))
        {}

        if (peak >= clipThreshold)
            level.clipped.store(true, std::memory_order_relaxed);
    }
}

float PeakMeter::getPeak(Channel channel) const noexcept
{
    return levels[static_cast<size_t>(channel)].last;
}

float PeakMeter::takeHighestPeak(Channel channel) noexcept
{
    // Reading and zeroing in one step leaves no gap in which a new peak could be wiped unread.
    return levels[static_cast<size_t>(channel)].highest.exchange(0.0f);
}

bool PeakMeter::hasClipped(Channel channel) const noexcept
{
    return levels[static_cast<size_t>(channel)].clipped;
}

void PeakMeter::clearClipFlags() noexcept
{
    for (auto& level : levels)
        level.clipped = false;
}

void PeakMeter::reset() noexcept
{
    for (auto& level : levels)
    {
        level.last = 0.0f;
        level.highest = 0.0f;
    }

    clearClipFlags();
}

} // namespace ostrel
