#include "dsp/headphones/HeadphoneFilter.h"

namespace ostrel
{
HeadphoneFilter::HeadphoneFilter(juce::int64 contentId, float linearGain) : id(contentId), gain(linearGain) {}

HeadphoneFilter::HeadphoneFilter(juce::int64 contentId, const juce::AudioBuffer<float>& response, double sampleRate)
    : id(contentId)
{
    if (response.getNumChannels() == 0 || response.getNumSamples() == 0)
        return;

    using Convolution = juce::dsp::Convolution;
    convolution = std::make_unique<Convolution>();

    // Preparing after loading finishes the load here and now; the other way round, the response would arrive some time
    // later, through a crossfade of the convolution's own.
    convolution->loadImpulseResponse(juce::AudioBuffer<float>(response), sampleRate, Convolution::Stereo::no,
                                     Convolution::Trim::yes, Convolution::Normalise::no);
    convolution->prepare({sampleRate, maxBlockSize, maxChannels});
}

int HeadphoneFilter::getLength() const noexcept
{
    return convolution != nullptr ? convolution->getCurrentIRSize() : 0;
}

void HeadphoneFilter::reset() noexcept
{
    if (convolution != nullptr)
        convolution->reset();
}

void HeadphoneFilter::process(juce::dsp::AudioBlock<float> block) noexcept
{
    if (convolution == nullptr)
    {
        block.multiplyBy(gain);
        return;
    }

    for (size_t start = 0; start < block.getNumSamples(); start += maxBlockSize)
    {
        auto piece = block.getSubBlock(start, std::min(maxBlockSize, block.getNumSamples() - start));
        convolution->process(juce::dsp::ProcessContextReplacing<float>(piece));
    }
}
} // namespace ostrel
