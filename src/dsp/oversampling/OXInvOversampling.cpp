/*
 * Lowers the host's signal by a factor of two per stage, hands out the block at the lowest rate,
 * and brings it back up to the host's rate. The last stage works next to the host and the first
 * next to the base rate, so the way down runs through `stages` backwards and the way up forwards.
 * Each stage's `lowerBlock` carries the signal in both directions, so every call of
 * `processSamplesDown` needs one of `processSamplesUp` after it, with a host block of the same
 * length.
 */
#include "dsp/oversampling/OXInvOversampling.h"

#include <ranges>

namespace ostrel
{
namespace
{
struct HalfBandDesign
{
    float transitionWidth; ///< As a fraction of the upper rate.
    float stopBandDb;
};

constexpr HalfBandDesign downDesign{0.15f, -60.0f}, upDesign{0.12f, -70.0f};
constexpr float relaxationPerStageDb = 8.0f;

/** The stage next to the base rate borders on the audible band and needs twice the steepness of the others. */
juce::Array<float> designTaps(HalfBandDesign design, size_t stageIndex)
{
    // The down filters get a width of 0.075 at -60 dB in stage 0, 0.15 at -52 dB in stage 1 and
    // 0.15 at -44 dB in stage 2.
    const auto width = stageIndex == 0 ? design.transitionWidth / 2.0f : design.transitionWidth;
    const auto stopBandDb = design.stopBandDb + relaxationPerStageDb * static_cast<float>(stageIndex);
    return juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod(width, stopBandDb)->coefficients;
}
} // namespace

OXInvOversampling::OXInvOversampling(size_t channelCount, size_t stageCount)
    : numChannels(channelCount), stages(stageCount)
{
    jassert(stageCount > 0);

    for (size_t i = 0; i < stages.size(); ++i)
    {
        stages[i].downTaps = designTaps(downDesign, i);
        stages[i].upTaps = designTaps(upDesign, i);
    }
}

void OXInvOversampling::initProcessing(size_t maxHostBlockSize)
{
    auto maxLength = maxHostBlockSize;

    for (auto& stage : std::views::reverse(stages))
    {
        // Every channel gets its own copy, with an empty history, so calling this again also
        // forgets the signal.
        stage.channels.assign(numChannels, HalfBandStage(stage.downTaps, stage.upTaps, maxLength));
        // Rounded up, as a block that opens with an even sample gives the larger half: 1001
        // samples become 501, then 251.
        maxLength = (maxLength + 1) / 2;
        stage.lowerBuffer.setSize(static_cast<int>(numChannels), static_cast<int>(maxLength));
    }

    isReady = true;
}

juce::dsp::AudioBlock<float>
OXInvOversampling::processSamplesDown(juce::dsp::AudioBlock<const float> hostBlock) noexcept
{
    if (!isReady)
        return {};

    jassert(hostBlock.getNumChannels() == numChannels);
    auto upper = hostBlock;

    for (auto& stage : std::views::reverse(stages))
    {
        auto* const* lower = stage.lowerBuffer.getArrayOfWritePointers();
        size_t length = 0;

        // The channels of a stage see the same block lengths, so each returns the same `length`.
        for (size_t channel = 0; channel < numChannels; ++channel)
            length = stage.channels[channel].processDown({upper.getChannelPointer(channel), upper.getNumSamples()},
                                                         lower[channel]);

        stage.lowerBlock = {lower, numChannels, length};
        upper = stage.lowerBlock;
    }

    // The block refers to the first stage's own buffer, and changes made there are what
    // `processSamplesUp` reads. Its length varies and can be 0: after a reset, two stages turn
    // host blocks of 5 and 3 samples into 2 and 0.
    return stages.front().lowerBlock;
}

void OXInvOversampling::processSamplesUp(juce::dsp::AudioBlock<float> hostBlock) noexcept
{
    if (!isReady)
        return;

    for (size_t i = 0; i < stages.size(); ++i)
    {
        // The result overwrites the next stage's `lowerBlock`, whose length still fits from the
        // way down.
        const auto& upper = i + 1 < stages.size() ? stages[i + 1].lowerBlock : hostBlock;

        for (size_t channel = 0; channel < numChannels; ++channel)
            stages[i].channels[channel].processUp(stages[i].lowerBlock.getChannelPointer(channel),
                                                  {upper.getChannelPointer(channel), upper.getNumSamples()});
    }
}

void OXInvOversampling::reset() noexcept
{
    for (auto& stage : stages)
        for (auto& channel : stage.channels)
            channel.reset();
}

float OXInvOversampling::getLatencyInSamples() const noexcept
{
    auto latency = 0.0f, factor = 1.0f;

    for (const auto& stage : stages)
    {
        // Each half-band filter delays by half its odd length, rounded down, in samples of the faster rate.
        const auto delayAtStageRate = stage.downTaps.size() / 2 + stage.upTaps.size() / 2;
        // Counts in samples of the lowest rate. With 19 and 23 taps in both of two stages, each
        // delays by 9 + 11 = 20, which gives 20 / 2 + 20 / 4 = 15.
        factor *= 2.0f;
        latency += static_cast<float>(delayAtStageRate) / factor;
    }

    return latency;
}
} // namespace ostrel
