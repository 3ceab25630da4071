/*
 * Fades from one impulse response to the next on the audio thread while other threads request
 * them. A request builds its filter, publishes it through `filters` and then stores the id, all
 * under `requestLock`, which the audio code never takes. Each processed block first picks up the
 * pending block size, reset and reload flags, then compares `requestedId` with `loadedId` to
 * decide whether a ramp starts, turns round or goes on. In a change, the waiting filter is taken
 * at the point where the old one has faded to nothing.
 */
#include "dsp/headphones/ConvolutionDSPBase.h"

#include <algorithm>

namespace ostrel
{
namespace
{
constexpr double rampSeconds = 0.1;
constexpr int dryBufferLength = 1024;

/** The level of the plain input in the middle of a change, about -4.5 dB. */
constexpr float dryGain = 0.594f;

// Without a response, or at a rate such as 96000 Hz, the result is a unity gain that still carries
// the requested id, so `loadedId` can match the request and the change can end.
HeadphoneFilter makeFilter(juce::int64 id, const HeadphoneResponses* responses, double sampleRate)
{
    if (responses == nullptr || (sampleRate != 44100.0 && sampleRate != 48000.0))
        return HeadphoneFilter(id, 1.0f);

    return HeadphoneFilter(id, sampleRate == 44100.0 ? responses->at44100 : responses->at48000);
}
} // namespace

ConvolutionDSPBase::ConvolutionDSPBase(Levels levels)
    : gainWithoutSelection(levels.withoutSelection), dryBuffer(HeadphoneFilter::maxChannels, dryBufferLength),
      latencyBlock(HeadphoneFilter::maxChannels, latencyBlockSize)
{
    // `clear` dereferences `filters.current()`, so a first filter has to be in place. Its id
    // differs from the initial request of 0, so the first processing starts a change.
    filters.publish(HeadphoneFilter(staleId, levels.beforeFirstChange));
    filters.take();
    clear();
}

void ConvolutionDSPBase::setLibrary(const HeadphoneResponseSource* newLibrary)
{
    const std::scoped_lock lock(requestLock);
    library = newLibrary;
}

void ConvolutionDSPBase::setId(juce::int64 id)
{
    const std::scoped_lock lock(requestLock);

    if (id == requestedId)
        return;

    // An unknown id alters nothing, so the earlier request stays in force. Id 0 has no responses
    // either, but validly asks for the plain gain.
    if (auto responses = lookUp(id); responses != nullptr || id == 0)
        loadIR(id, std::move(responses));
}

void ConvolutionDSPBase::reload()
{
    const std::scoped_lock lock(requestLock);

    // Comparing pointers is enough: `requestedResponses` keeps the old object alive, so its
    // address cannot be reused.
    if (auto responses = lookUp(requestedId); responses != nullptr && responses != requestedResponses)
    {
        loadIR(requestedId, std::move(responses));
        // The id stays the same, so this flag has to announce the change. It is raised after the
        // new filter is published.
        reloadRequested = true;
    }
}

void ConvolutionDSPBase::setBlockSize(int newBlockSize) noexcept
{
    pendingBlockSize = newBlockSize > 0 ? latencyBlockSize : 0;
}

void ConvolutionDSPBase::prepare(const juce::dsp::ProcessSpec& spec)
{
    const std::scoped_lock lock(requestLock);

    if (std::exchange(sampleRate, spec.sampleRate) != spec.sampleRate)
    {
        loadIR(requestedId, lookUp(requestedId));
        // The current filter belongs to the old rate. The stale id makes the next block fade it
        // out, starting from full weight.
        loadedId = staleId;
        phase = Phase::steady;
        // 4800 samples at 48000 Hz. The lower limit of 1 keeps the division by `rampLength` valid.
        rampLength = rampPosition = static_cast<size_t>(std::max(1.0, rampSeconds * sampleRate));
    }

    applyBlockSize();
    clear();
}

void ConvolutionDSPBase::prepareWithBlockSize(const juce::dsp::ProcessSpec& spec, int newBlockSize)
{
    setBlockSize(newBlockSize);
    prepare(spec);
}

void ConvolutionDSPBase::reset() noexcept
{
    resetRequested = true;
}

void ConvolutionDSPBase::processInBlocks(const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    jassert(context.getOutputBlock().getNumChannels() <= HeadphoneFilter::maxChannels);
    applyBlockSize();

    // Reading and clearing in one step keeps a request that arrives meanwhile for the next block.
    if (resetRequested.exchange(false))
        clear();

    if (reloadRequested.exchange(false))
        loadedId = staleId;

    if (blockSize == 0)
        process(context.getOutputBlock());
    else
        processThroughLatencyBlock(context.getOutputBlock());
}

int ConvolutionDSPBase::getLatency() const noexcept
{
    return pendingBlockSize;
}

bool ConvolutionDSPBase::consumeLatencyChanged() noexcept
{
    return latencyChanged.exchange(false);
}

bool ConvolutionDSPBase::isSettled() const noexcept
{
    // After `reload` both ids can be equal although the new filter is still waiting, hence the
    // flag.
    return phase == Phase::steady && loadedId == requestedId && !reloadRequested;
}

int ConvolutionDSPBase::getTailInSamples() const noexcept
{
    return responseLength;
}

std::shared_ptr<const HeadphoneResponses> ConvolutionDSPBase::lookUp(juce::int64 id) const
{
    return library != nullptr && id != 0 ? findResponses(*library, id) : nullptr;
}

// Every caller holds `requestLock`, so two requests cannot mix up their filters and ids.
void ConvolutionDSPBase::loadIR(juce::int64 id, std::shared_ptr<const HeadphoneResponses> responses)
{
    auto filter = id == 0 ? HeadphoneFilter(id, gainWithoutSelection) : makeFilter(id, responses.get(), sampleRate);

    requestedResponses = std::move(responses);
    responseLength = filter.getLength();

    // In this order, the filter is waiting by the time the audio thread sees the request.
    filters.publish(std::move(filter));
    requestedId = id;
}

void ConvolutionDSPBase::applyBlockSize() noexcept
{
    // Leaving block mode drops the samples still waiting; entering it starts with 256 samples of
    // silence.
    if (const int pending = pendingBlockSize; std::exchange(blockSize, pending) != pending)
    {
        latencyBlockPosition = 0;
        juce::dsp::AudioBlock<float>(latencyBlock).clear();
        latencyChanged = true;
    }
}

void ConvolutionDSPBase::clear() noexcept
{
    filters.current()->reset();
    juce::dsp::AudioBlock<float>(latencyBlock).clear();
}

// Each sample that comes in takes the place of the processed one that goes out, one whole block later.
void ConvolutionDSPBase::processThroughLatencyBlock(juce::dsp::AudioBlock<float> block) noexcept
{
    const auto waiting = juce::dsp::AudioBlock<float>(latencyBlock).getSubsetChannelBlock(0, block.getNumChannels());

    for (size_t done = 0; done < block.getNumSamples();)
    {
        // With host blocks of 100 samples, the third is split into 56, which complete the 256, and
        // 44 for the next round.
        const auto length = std::min(block.getNumSamples() - done, waiting.getNumSamples() - latencyBlockPosition);

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* samples = block.getChannelPointer(channel) + done;
            std::swap_ranges(samples, samples + length, waiting.getChannelPointer(channel) + latencyBlockPosition);
        }

        done += length;
        latencyBlockPosition = (latencyBlockPosition + length) % waiting.getNumSamples();

        if (latencyBlockPosition == 0)
            process(waiting);
    }
}

void ConvolutionDSPBase::process(juce::dsp::AudioBlock<float> block) noexcept
{
    for (size_t done = 0; done < block.getNumSamples();)
    {
        // A fade-in always runs to its end; a fade-out lasts only as long as another response is wanted.
        if (phase != Phase::fadingIn && requestedId != loadedId)
            phase = Phase::fadingOut;
        else if (phase == Phase::fadingOut)
            phase = Phase::fadingIn;

        if (phase == Phase::steady)
        {
            filters.current()->process(block.getSubBlock(done));
            return;
        }

        done += processChange(block.getSubBlock(done));
    }
}

size_t ConvolutionDSPBase::processChange(juce::dsp::AudioBlock<float> block) noexcept
{
    const auto isFadingOut = phase == Phase::fadingOut;
    // At least 1, because a finished ramp changes the phase at once; so the loop in `process`
    // advances on every pass.
    const auto leftOfRamp = isFadingOut ? rampPosition : rampLength - rampPosition;
    const auto length = std::min({block.getNumSamples(), leftOfRamp, size_t{dryBufferLength}});
    const auto positionAfter = [&](size_t samples)
    { return isFadingOut ? rampPosition - samples : rampPosition + samples; };

    const auto wet = block.getSubBlock(0, length);
    // The filter works in place, so the plain input has to be saved first.
    const auto dry = juce::dsp::AudioBlock<float>(dryBuffer).copyFrom(wet);
    filters.current()->process(wet);

    for (size_t channel = 0; channel < wet.getNumChannels(); ++channel)
    {
        auto* output = wet.getChannelPointer(channel);
        const auto* input = dry.getChannelPointer(channel);

        for (size_t i = 0; i < length; ++i)
        {
            // Counting from the position after the sample, a fade-out over 4800 samples runs from
            // 4799/4800 to exactly 0, and a fade-in from 1/4800 to exactly 1.
            const auto weight = static_cast<float>(positionAfter(i + 1)) / static_cast<float>(rampLength);
            output[i] = (1.0f - weight) * dryGain * input[i] + weight * output[i];
        }
    }

    rampPosition = positionAfter(length);

    if (length == leftOfRamp)
        finishRamp();

    return length;
}

void ConvolutionDSPBase::finishRamp() noexcept
{
    if (phase == Phase::fadingIn)
    {
        phase = Phase::steady;
        return;
    }

    // The filter has no weight here, so the exchange is not heard. The id is read from the filter
    // itself, since a later request may have replaced the one that began the fade.
    filters.take();
    loadedId = filters.current()->getId();
    phase = Phase::fadingIn;
}
} // namespace ostrel
