/*
 * Copies frames through the rings of the shared block and resets the block. Each side loads its
 * own index relaxed and the other's with acquire, copies, then stores its own with release, so the
 * samples are visible before the count that covers them. A fresh block gets defaults and cleared
 * frames, while a start leaves old samples behind the emptied indices.
 */
#include "systemwide/SharedAudioBlock.h"

#include <algorithm>

namespace ostrel
{
namespace
{
// Works as a modulo because the slot count is a power of two.
constexpr std::uint32_t slotMask = SharedAudioRing::numSlots - 1;
constexpr std::uint32_t layoutVersion = 2, defaultSampleRate = 48000, defaultChannels = 2;
} // namespace

size_t SharedAudioRing::read(juce::dsp::AudioBlock<float> destination) noexcept
{
    const auto first = readIndex.load(std::memory_order_relaxed);
    // The difference survives the indices' overflow: write index 5 and read index 4294967290 give
    // 11 waiting frames.
    const auto waiting = (writeIndex.load(std::memory_order_acquire) - first) & slotMask;
    const auto count = std::min<size_t>(waiting, destination.getNumSamples());

    if (count == 0)
        return 0;

    for (size_t channel = 0; channel < destination.getNumChannels(); ++channel)
        for (size_t i = 0; i < count; ++i)
            destination.getChannelPointer(channel)[i] = frames[(first + i) & slotMask][channel];

    readIndex.store(first + static_cast<std::uint32_t>(count), std::memory_order_release);
    return count;
}

void SharedAudioRing::write(juce::dsp::AudioBlock<const float> source) noexcept
{
    const auto first = writeIndex.load(std::memory_order_relaxed);
    const auto waiting = (first - readIndex.load(std::memory_order_acquire)) & slotMask;
    // With 8000 frames waiting, 191 slots are free, so a block of 256 frames loses its last 65.
    const auto count = std::min<size_t>(slotMask - waiting, source.getNumSamples());

    for (size_t channel = 0; channel < source.getNumChannels(); ++channel)
        for (size_t i = 0; i < count; ++i)
            frames[(first + i) & slotMask][channel] = source.getChannelPointer(channel)[i];

    writeIndex.store(first + static_cast<std::uint32_t>(count), std::memory_order_release);
}

void SharedAudioBlock::initialise() noexcept
{
    processing = 0;
    sampleRate = defaultSampleRate;
    channels = defaultChannels;

    for (auto* ring : {&toProgram, &toAPO})
    {
        ring->writeIndex = ring->readIndex = 0;
        ring->frames.fill({});
    }

    longStateWord = firstStateWord = 0;
    counters = lastStateWords = {};
    marker = -1;
    version = layoutVersion;
    magic = expectedMagic;
}

void SharedAudioBlock::start(std::uint32_t newSampleRate, std::uint32_t numChannels) noexcept
{
    sampleRate = newSampleRate;
    channels = numChannels;

    for (auto* ring : {&toProgram, &toAPO})
        ring->writeIndex = ring->readIndex = 0;

    counters = {};
    // Comes last, once the rings are empty and the format stands, because exchange works only
    // while this is nonzero.
    processing = 1;
}
} // namespace ostrel
