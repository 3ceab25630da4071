#pragma once

#include "platform/InstallationValues.h"
#include "platform/NamedMutex.h"
#include "platform/SharedMemory.h"
#include "tools/apo/Stream.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace ostrel::tools
{
/** The APO's side of the shared block that the environment names.

    It marks the block as its own in a counter that the program zeroes with every start, which is how it notices a
    restart. Not being a real-time thread, it holds the mutex while it touches the rings, so that a start cannot reset
    the indices in the middle of a transfer. */
class BlockClient
{
public:
    /** The most frames that may be on their way at once if the program is to drop none. */
    static constexpr size_t capacity = 8191;

    /** Throws if the block cannot be used, or another stand-in has it. */
    BlockClient();

    /** Frees the names of the block and its locks; whoever has them keeps them. */
    static void removeNames();

    /** Nothing unless the block says that a program is processing. */
    std::optional<int> getSampleRate() const;

    /** Begins a stream. False for as long as no program is processing or frames of an earlier stream are under way. */
    bool attach();

    /** Sends all of `outgoing`, then fills the start of `incoming` with what has come back and says how much. Nothing
        if there is no stream: a program that stops or starts loses the frames on their way, and ends it. */
    std::optional<size_t> transfer(std::span<const Frame> outgoing, std::span<Frame> incoming);

private:
    std::byte* at(size_t offset) const;
    std::atomic_ref<std::uint32_t> word(size_t offset) const;
    bool hasDrained();

    const platform::SharedAudioNames names = platform::getSharedAudioNames();
    platform::SharedMemory memory;
    platform::NamedMutex mutex, claim;
    bool isAttached = false;
    std::optional<std::chrono::steady_clock::time_point> emptySince;
};
} // namespace ostrel::tools
