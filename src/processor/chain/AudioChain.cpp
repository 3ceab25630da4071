/*
 * Runs a host block through the whole effect in slices. Each slice is copied into a stereo work
 * buffer, where the volume, the effect and the bypass mix are applied, and then copied back. The
 * headphone stages run at 44.1 or 48 kHz, inside an oversampler when the host's rate is two or
 * four times that. prepare() sets the rate factor that processing and the delay and tail figures
 * share; while it is 0, process() returns at once.
 */
#include "processor/chain/AudioChain.h"

#include <bit>

namespace ostrel
{
namespace
{

using Block = juce::dsp::AudioBlock<float>;

constexpr float boostGain = 3.98107171f; // +12 dB

/** 120 dB above full scale. Nothing beyond it is audio, and not far beyond it a filter overflows. */
constexpr float maxSampleMagnitude = 1.0e6f;

/** By how much the rate is above 44.1 or 48 kHz; 0 when the chain cannot run at it. */
int findRateFactor(double sampleRate) noexcept
{
    if (sampleRate == 44100.0 || sampleRate == 48000.0)
        return 1;

    // The multiples are matched after rounding down, so 88200.5 gives 2, while the base rates
    // above must match exactly.
    for (const auto factor : {2, 4})
        if (std::floor(sampleRate) == 44100.0 * factor || std::floor(sampleRate) == 48000.0 * factor)
            return factor;

    return 0;
}

/** Copies one channel. NaN and infinity, which would stay in a filter for good, become silence. */
void copyPlayableSamples(const Block& source, const Block& destination, size_t channel) noexcept
{
    const auto* samples = source.getChannelPointer(channel);
    std::transform(samples, samples + source.getNumSamples(), destination.getChannelPointer(channel),
                   [](float sample) { return std::abs(sample) <= maxSampleMagnitude ? sample : 0.0f; });
}

float getEffectShare(const AudioChain::Controls& controls) noexcept
{
    return controls.bypassed ? 0.0f : 1.0f;
}

} // namespace

AudioChain::AudioChain(std::shared_ptr<RoomSource> rooms, const HeadphoneResponseSource& headphoneResponses)
{
    spatialStage.getRoom().setContentLibrary(std::move(rooms));
    spatialStage.getHeadphoneSimulation().setLibrary(&headphoneResponses);
    headphoneCompensation.setLibrary(&headphoneResponses);
}

bool AudioChain::isRateSupported(double sampleRate) noexcept
{
    return findRateFactor(sampleRate) != 0;
}

void AudioChain::setZeroLatency(bool on) noexcept
{
    const auto blockSize = on ? 0 : ConvolutionDSPBase::latencyBlockSize;
    spatialStage.setBlockSize(blockSize);
    headphoneCompensation.setBlockSize(blockSize);
}

int AudioChain::getReportedLatency() const noexcept
{
    return unsupportedRate ? 0 : spatialStage.getLatency() + headphoneCompensation.getLatency();
}

void AudioChain::prepare(double sampleRate, const Controls& controls)
{
    const auto factor = findRateFactor(sampleRate);
    rateFactor = factor;
    unsupportedRate = factor == 0;
    inputMeter.reset();
    outputMeter.reset();
    oversampler = std::nullopt;

    if (factor == 0)
        return;

    if (factor > 1)
    {
        // The second argument is the base-2 logarithm of the factor, found by counting trailing
        // zero bits: 2 gives 1 and 4 gives 2.
        oversampler.emplace(2, std::countr_zero(static_cast<unsigned>(factor)));
        oversampler->initProcessing(maxSliceLength);
    }

    // At 96 kHz the factor is 2 and the headphone stages are prepared for 48 kHz. The volume,
    // output equaliser and balance lie outside the oversampler and get the host's rate.
    const juce::dsp::ProcessSpec dspSpec{std::floor(sampleRate) / factor, maxSliceLength, 2};
    spatialStage.prepare(dspSpec);
    headphoneCompensation.prepare(dspSpec);

    // The bypassed signal is delayed by the latency that a host is told. unsupportedRate must be
    // up to date before this call, which returns 0 while it is set.
    bypassLatency = getReportedLatency();
    bypassMixer.prepare(sampleRate, maxSliceLength, getEffectShare(controls));
    compensationMixer.prepare(sampleRate, maxSliceLength, controls.compensationMix);
    volumeGain.prepare(sampleRate, juce::Decibels::decibelsToGain(controls.volumeDb));
    postGain.prepare(sampleRate, postGainTarget);
    outputEQ.prepare(sampleRate);
    balanceStage.prepare(sampleRate, controls.balance);
}

void AudioChain::process(Block block, int numInputChannels, const Controls& controls) noexcept
{
    if (rateFactor == 0 || block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    block = block.getSubsetChannelBlock(0, std::min<size_t>(block.getNumChannels(), 2));
    numInputChannels = std::min(numInputChannels, static_cast<int>(block.getNumChannels()));

    // On leaving bypass, the stages drop what they still ring with while the wet share rests at 0,
    // so the cut is not heard.
    if (!controls.bypassed && bypassMixer.isFullyDry())
        resetStages();

    // A block of 2500 samples goes through as 1024, 1024 and 452. The meters are finished once,
    // after the loop, so a peak covers the whole host block.
    for (size_t start = 0; start < block.getNumSamples(); start += maxSliceLength)
    {
        const auto length = std::min(maxSliceLength, block.getNumSamples() - start);
        processSlice(block.getSubBlock(start, length), numInputChannels, controls);
        outputMeter.measure(block.getSubBlock(start, length));
    }

    inputMeter.finishBlock();
    outputMeter.finishBlock();
}

void AudioChain::processSlice(Block slice, int numInputChannels, const Controls& controls) noexcept
{
    auto work = Block(workBuffer).getSubBlock(0, slice.getNumSamples());
    copyPlayableSamples(slice, work, 0);

    if (numInputChannels == 2)
        copyPlayableSamples(slice, work, 1);
    else
        work.getSingleChannelBlock(1).clear();

    inputMeter.measure(work);
    volumeGain.process(work, juce::Decibels::decibelsToGain(controls.volumeDb));
    // The dry copy must be taken before processEffect() overwrites the buffer. It is taken after
    // the volume, which therefore still applies in bypass.
    bypassMixer.pushDry(work, 1.0f, bypassLatency);
    processEffect(work, static_cast<int>(slice.getNumChannels()), controls);
    bypassMixer.mixWet(work, getEffectShare(controls));

    // Copying back filters the samples again, so a NaN that arises in the stages does not reach
    // the host. A mono slice receives the left channel only.
    for (size_t channel = 0; channel < slice.getNumChannels(); ++channel)
        copyPlayableSamples(work, slice, channel);
}

void AudioChain::processEffect(Block block, int numSourceChannels, const Controls& controls) noexcept
{
    block.multiplyBy(boostGain);

    if (oversampler.has_value())
    {
        processAtDspRate(oversampler->processSamplesDown(block), numSourceChannels, controls);
        oversampler->processSamplesUp(block);
    }
    else
    {
        processAtDspRate(block, numSourceChannels, controls);
    }

    postGain.process(block, postGainTarget);

    // Switched on again, the equaliser must not ring with what it last heard.
    if (controls.outputEqOn)
        outputEQ.process(block);
    else
        outputEQ.reset();

    balanceStage.process(block, controls.balance);
}

void AudioChain::processAtDspRate(Block block, int numSourceChannels, const Controls& controls) noexcept
{
    // A host block shorter than the oversampler's factor may yield no sample.
    if (block.getNumSamples() == 0)
        return;

    spatialStage.process(block, numSourceChannels);

    // The uncompensated copy has to be kept before the next call changes the block in place. Its
    // delay matches the compensation's latency, so that both line up in the mix.
    compensationMixer.pushDry(block, HeadphoneCompensationDSP::uncompensatedGain, headphoneCompensation.getLatency());
    headphoneCompensation.processInBlocks(block);
    compensationMixer.mixWet(block, controls.compensationMix);
}

void AudioChain::resetStages() noexcept
{
    if (oversampler.has_value())
        oversampler->reset();

    spatialStage.reset();
    headphoneCompensation.reset();
}

bool AudioChain::isSettled() const
{
    // A factor of 0 counts as settled: no stage runs then, so there is nothing to wait for.
    return rateFactor == 0 || (spatialStage.isSettled() && headphoneCompensation.isSettled());
}

int AudioChain::getOversamplerLatency() const noexcept
{
    return oversampler.has_value() ? juce::roundToInt(oversampler->getLatencyInSamples()) : 0;
}

int AudioChain::getTrueDelayInSamples() const noexcept
{
    // In full bypass only the dry delay is heard. It already counts samples at the host's rate, so
    // no factor applies.
    if (rateFactor != 0 && bypassMixer.isFullyDry())
        return bypassLatency;

    // Both terms count samples at the stages' rate. With a factor of 2, a reported latency of 100
    // and 20 for the oversampler, the result is 240.
    return rateFactor * (getReportedLatency() + getOversamplerLatency());
}

int AudioChain::getTailInSamples() const noexcept
{
    if (bypassMixer.isFullyDry())
        return 0;

    // The oversampler's filters are symmetric: they ring after their peak for as long as they delay it.
    return rateFactor
           * (spatialStage.getTailInSamples() + headphoneCompensation.getTailInSamples() + getOversamplerLatency());
}

} // namespace ostrel
