/*
 * Cuts a response into partitions of 256 taps, stores their spectra in the engine and then filters
 * the stream in place against them. Construction does the trimming, transforming and allocating,
 * and `process` only feeds the history and renders from it. A filter without a convolution
 * multiplies by its gain instead.
 */
#include "dsp/headphones/HeadphoneFilter.h"

#include <algorithm>

namespace ostrel
{
namespace
{
constexpr float silenceThreshold = 1.0e-4f;

// {0, 0.5, 0, 0.2, 0} becomes {0.5, 0, 0.2}: quiet taps between louder ones stay. The backward
// search stops at `first`, so a response that is silent throughout gives an empty span.
std::span<const float> trimSilence(std::span<const float> taps)
{
    const auto isSound = [](float tap) { return std::abs(tap) >= silenceThreshold; };
    const auto first = std::find_if(taps.begin(), taps.end(), isSound);
    return {first, std::find_if(taps.rbegin(), std::reverse_iterator(first), isSound).base()};
}
} // namespace

HeadphoneFilter::Convolution::Convolution(std::span<const float> taps, const PartitionLayout& layout)
    : history(layout), engine(layout)
{
    RealFFT fft(layout.transformSize);
    std::vector<std::complex<float>> spectrum(layout.getBinCount());

    for (int partition = 0; partition < layout.partitionCount; ++partition)
    {
        const auto rest = taps.subspan(partition * partitionSize);
        // Each partition is followed by at least 256 zeros, which keep the circular convolution of
        // the transform from wrapping into the hop that is used.
        std::vector<float> padded(layout.transformSize);
        std::copy_n(rest.begin(), std::min<size_t>(rest.size(), partitionSize), padded.begin());
        fft.forward(padded.data(), spectrum.data());

        for (int channel = 0; channel < maxChannels; ++channel)
            engine.setFilter(partition, channel, channel, spectrum.data());
    }
}

HeadphoneFilter::HeadphoneFilter(juce::int64 contentId, float linearGain) : id(contentId), gain(linearGain) {}

HeadphoneFilter::HeadphoneFilter(juce::int64 contentId, const juce::AudioBuffer<float>& response) : id(contentId)
{
    // `convolution` stays empty and the gain keeps its default of 1.
    if (response.getNumChannels() == 0 || response.getNumSamples() == 0)
        return;

    const auto taps = trimSilence({response.getReadPointer(0), static_cast<size_t>(response.getNumSamples())});
    length = static_cast<int>(taps.size());
    // Rounds up, with at least one partition: 256 taps need 1, 257 need 2, and a response trimmed
    // to nothing gets a single one of zeros.
    convolution.emplace(taps, PartitionLayout{.transformSize = 2 * partitionSize,
                                              .hopStart = partitionSize,
                                              .hopSize = partitionSize,
                                              .inputCount = maxChannels,
                                              .partitionCount = 1 + std::max(0, length - 1) / partitionSize});
}

void HeadphoneFilter::reset() noexcept
{
    if (convolution)
    {
        convolution->history.reset();
        convolution->engine.reset();
    }
}

void HeadphoneFilter::process(juce::dsp::AudioBlock<float> block) noexcept
{
    if (!convolution)
    {
        block.multiplyBy(gain);
        return;
    }

    auto& [history, engine] = *convolution;
    const auto numSamples = static_cast<int>(block.getNumSamples());

    for (int done = 0; done < numSamples;)
    {
        // A single channel takes both places, and so gets the same result twice.
        float* const channels[] = {block.getChannelPointer(0) + done,
                                   block.getChannelPointer(block.getNumChannels() - 1) + done};
        // No piece crosses the end of a hop: in step with the stream, blocks of 100 samples are
        // taken as 100, 100, 56 and 44.
        const auto count = std::min(numSamples - done, history.getSamplesLeftInHop());

        // The input has to be in the history before `render` writes its output over the same
        // samples.
        history.append(channels, count);
        history.transform();
        engine.render(history, channels, count);
        engine.workAhead(history);

        if (history.isHopComplete())
            history.startNextHop();

        done += count;
    }
}
} // namespace ostrel
