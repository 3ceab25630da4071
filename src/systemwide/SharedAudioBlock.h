#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace ostrel
{
/** Frames on their way from one process to another: one writer, one reader, no lock. The other process may put anything
    into the indices at any moment; each is read once and masked, so no access leaves the ring. */
struct SharedAudioRing
{
    static constexpr std::uint32_t numSlots = 8192;
    static constexpr std::uint32_t maxChannels = 8;

    /** Audio thread. Takes waiting frames into the start of a block of up to eight channels; returns how many. */
    size_t read(juce::dsp::AudioBlock<float> destination) noexcept;

    /** Audio thread. Adds the frames of a block of up to eight channels, and drops those that do not fit. */
    void write(juce::dsp::AudioBlock<const float> source) noexcept;

    /** Frame counts that run free; a frame's slot is its count modulo `numSlots`. One slot always stays empty. */
    std::atomic<std::uint32_t> writeIndex, readIndex;
    std::array<std::array<float, maxChannels>, numSlots> frames;
};

/** The memory that the program shares with the APO. The layout is a wire format. */
struct SharedAudioBlock
{
    static constexpr std::array<char, 4> expectedMagic{'A', 'M', 'B', 'X'};

    /** Makes it a fresh block: stopped, empty, two channels at 48 kHz. */
    void initialise() noexcept;

    /** Empties both rings, sets the APO's counters to 0 and announces the format. The caller holds the mutex. */
    void start(std::uint32_t newSampleRate, std::uint32_t numChannels) noexcept;

    std::atomic<std::uint8_t> processing;
    std::array<std::uint8_t, 3> reservedInHeader;
    std::atomic<std::uint32_t> sampleRate, channels;
    SharedAudioRing toProgram, toAPO;
    std::uint32_t reservedInTrailer;

    // What these five mean is the APO's business.
    std::uint64_t longStateWord;
    std::uint32_t firstStateWord;
    std::array<std::uint32_t, 2> counters, lastStateWords;
    std::int32_t marker;

    std::array<char, 4> magic;
    std::uint32_t version;
};

static_assert(std::endian::native == std::endian::little && std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(offsetof(SharedAudioBlock, toProgram) == 0x0000C && offsetof(SharedAudioBlock, toAPO) == 0x40014);
static_assert(offsetof(SharedAudioBlock, longStateWord) == 0x80020 && offsetof(SharedAudioBlock, magic) == 0x80040);
static_assert(sizeof(SharedAudioBlock) == 0x80048);
} // namespace ostrel
