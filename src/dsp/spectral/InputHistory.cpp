/*
 * Keeps a sliding time window for each input and a ring of its past spectra. For each hop, append
 * fills the window, transform writes its spectrum into the newest slot, as often as wanted while
 * the hop grows, and startNextHop slides the window and moves to another slot.
 */
#include "dsp/spectral/InputHistory.h"

namespace ostrel
{

InputHistory::InputHistory(const PartitionLayout& partitionLayout)
    : layout(partitionLayout), fft(layout.transformSize), windows(layout.inputCount, layout.transformSize),
      spectrum(layout.getBinCount()), ring(layout.partitionCount, layout.inputCount, layout.getBinCount())
{
    windows.clear();
}

void InputHistory::append(const float* const* inputs, int numSamples) noexcept
{
    jassert(numSamples <= getSamplesLeftInHop());

    for (int input = 0; input < layout.inputCount; ++input)
        windows.copyFrom(input, layout.hopStart + position, inputs[input], numSamples);

    position += numSamples;
}

void InputHistory::transform() noexcept
{
    for (int input = 0; input < layout.inputCount; ++input)
    {
        fft.forward(windows.getReadPointer(input), spectrum.data());
        ring.write(newestSlot, input, spectrum.data());
    }
}

void InputHistory::startNextHop() noexcept
{
    jassert(isHopComplete());

    for (int input = 0; input < layout.inputCount; ++input)
    {
        auto* const window = windows.getWritePointer(input);
        // With hopStart 3 and hopSize 2, samples 2 to 4 move to 0 to 2, and 3 and 4 are then
        // zeroed for the new hop.
        std::copy(window + layout.hopSize, window + layout.hopSize + layout.hopStart, window);
        std::fill_n(window + layout.hopStart, layout.hopSize, 0.0f);
    }

    // The ring turns backwards, so that older hops lie at rising addresses, as later partitions do.
    newestSlot = (newestSlot + layout.partitionCount - 1) % layout.partitionCount;
    position = 0;
}

void InputHistory::reset() noexcept
{
    windows.clear();
    ring.clear();
    // newestSlot may stay where it is, since all slots are now equally zero.
    position = 0;
}

SpectrumArray::ConstSlot InputHistory::getSpectra(int age) const noexcept
{
    return ring[(newestSlot + age) % layout.partitionCount];
}

} // namespace ostrel
