/*
 * Delays a block in place by swapping its samples with a ring buffer whose length is the delay
 * itself.
 */
#include "processor/chain/AlignmentDelay.h"

#include <algorithm>

namespace ostrel
{

AlignmentDelay::AlignmentDelay(int maxDelayInSamples) : memory(2, maxDelayInSamples)
{
    reset();
}

void AlignmentDelay::process(juce::dsp::AudioBlock<float> block, int delayInSamples) noexcept
{
    jassert(delayInSamples <= memory.getNumSamples());

    // Samples stored for another length would come out at the wrong time, so a change of delay
    // clears the ring.
    if (delay != static_cast<size_t>(delayInSamples))
    {
        delay = static_cast<size_t>(delayInSamples);
        reset();
    }

    if (delay == 0)
        return;

    // The memory is a ring as long as the delay, so each new sample changes places with the oldest.
    for (size_t done = 0; done < block.getNumSamples();)
    {
        // A run stops at the ring's end: with a delay of 4, oldest at 3 and 6 samples to do, the
        // runs are 1, 4 and 1.
        const auto count = std::min(block.getNumSamples() - done, delay - oldest);

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* samples = block.getChannelPointer(channel) + done;
            std::swap_ranges(samples, samples + count, memory.getWritePointer(static_cast<int>(channel)) + oldest);
        }

        done += count;
        oldest = (oldest + count) % delay;
    }
}

void AlignmentDelay::reset() noexcept
{
    memory.clear();
    oldest = 0;
}

} // namespace ostrel
