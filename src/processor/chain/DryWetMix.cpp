/*
 * Keeps a delayed dry copy in pushDry() and adds it to the processed block in mixWet(), which must
 * follow with the same length.
 */
#include "processor/chain/DryWetMix.h"

namespace ostrel
{

DryWetMix::DryWetMix(int maxLatencyInSamples) : dryDelay(maxLatencyInSamples) {}

void DryWetMix::prepare(double sampleRate, int maxBlockSize, float wetShare)
{
    dryBuffer.setSize(2, maxBlockSize);
    dryDelay.reset();
    dryGain.prepare(sampleRate, 1.0f - wetShare);
    wetGain.prepare(sampleRate, wetShare);
}

void DryWetMix::pushDry(juce::dsp::AudioBlock<const float> block, float gain, int latencyInSamples) noexcept
{
    auto dry = juce::dsp::AudioBlock<float>(dryBuffer).getSubBlock(0, block.getNumSamples());
    dry.replaceWithProductOf(block, gain);
    dryDelay.process(dry, latencyInSamples);
}

void DryWetMix::mixWet(juce::dsp::AudioBlock<float> block, float wetShare) noexcept
{
    // A fully wet signal needs no mixing, but only once the ramp has ended. pushDry() feeds the
    // delay all the same, so the dry signal is ready when the share drops.
    if (wetShare == 1.0f && wetGain.restsAt(1.0f))
        return;

    auto dry = juce::dsp::AudioBlock<float>(dryBuffer).getSubBlock(0, block.getNumSamples());
    dryGain.process(dry, 1.0f - wetShare);
    wetGain.process(block, wetShare);
    block.add(dry);
}

} // namespace ostrel
