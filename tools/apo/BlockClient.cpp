/*
 * Exchanges audio frames with the program through two rings in shared memory, one for each
 * direction. attach() starts a stream once the program is processing and the rings have drained,
 * and marks the block with a nonzero counter; transfer() then writes to one ring and reads from
 * the other until that counter is back at zero. Both hold the named mutex while they touch the
 * indices, and after a lost stream attach() has to succeed again before frames move.
 */
#include "tools/apo/BlockClient.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace ostrel::tools
{
namespace
{
struct RingOffsets
{
    size_t writeIndex, readIndex, frames;

    // Indices count on without being wrapped; the mask picks one of 8192 slots of 32 bytes. Index
    // 8193 lands in slot 1, 32 bytes after the start.
    size_t frame(size_t index) const { return frames + (index & 0x1FFF) * 32; }
};

constexpr size_t blockSize = 0x80048;
constexpr size_t processingOffset = 0x00000, sampleRateOffset = 0x00004, counterOffset = 0x8002C, magicOffset = 0x80040;
// Each ring takes 0x40000 bytes, so the first ends at 0x40014, just where the second one's write
// index lies.
constexpr RingOffsets toProgram{0x0000C, 0x00010, 0x00014}, fromProgram{0x40014, 0x40018, 0x4001C};

/** Frames that the program took this long ago and has not given back were dropped. */
constexpr std::chrono::seconds longestCallback{1};

std::string getClaimName(const platform::SharedAudioNames& names)
{
    return names.mutex + "_APO";
}
} // namespace

BlockClient::BlockClient() : memory(names.block, blockSize), mutex(names.mutex), claim(getClaimName(names))
{
    if (memory.getData() == nullptr)
        throw Failure("The shared audio block cannot be opened: " + std::string(std::strerror(memory.getError()))
                      + ".");

    if (!claim.try_lock())
        throw Failure("Another stand-in is playing through the program.");
}

void BlockClient::removeNames()
{
    const auto sharedNames = platform::getSharedAudioNames();
    platform::SharedMemory::remove(sharedNames.block);
    platform::NamedMutex::remove(sharedNames.mutex);
    platform::NamedMutex::remove(getClaimName(sharedNames));
}

std::optional<int> BlockClient::getSampleRate() const
{
    if ((word(processingOffset) & 0xFF) == 0 || std::memcmp(at(magicOffset), "AMBX", 4) != 0)
        return std::nullopt;

    return static_cast<int>(word(sampleRateOffset));
}

bool BlockClient::attach()
{
    const std::scoped_lock lock(mutex);
    // The rings are looked at only if a program is processing.
    isAttached = getSampleRate() && hasDrained();

    if (isAttached)
        word(counterOffset) = 1;

    return isAttached;
}

std::optional<size_t> BlockClient::transfer(std::span<const Frame> outgoing, std::span<Frame> incoming)
{
    const std::scoped_lock lock(mutex);
    isAttached = isAttached && getSampleRate() && word(counterOffset) != 0;

    if (!isAttached)
        return std::nullopt;

    // Nothing here checks for free slots: the caller must keep the frames under way within
    // `capacity`, or older ones are overwritten.
    std::uint32_t writeIndex = word(toProgram.writeIndex);

    for (const auto& frame : outgoing)
        std::memcpy(at(toProgram.frame(writeIndex++)), &frame, sizeof(Frame));

    // Published after the frames are in place, so that the index does not cover unwritten slots.
    word(toProgram.writeIndex) = writeIndex;

    std::uint32_t readIndex = word(fromProgram.readIndex);
    // The capacity, 0x1FFF, doubles as the mask. Unsigned subtraction survives the wrap: write
    // index 3 and read index 0xFFFFFFFE give 5 frames.
    const auto count = std::min((word(fromProgram.writeIndex) - readIndex) & capacity, incoming.size());

    for (auto& frame : incoming.first(count))
        std::memcpy(&frame, at(fromProgram.frame(readIndex++)), sizeof(Frame));

    word(fromProgram.readIndex) = readIndex;
    return count;
}

std::byte* BlockClient::at(size_t offset) const
{
    return static_cast<std::byte*>(memory.getData()) + offset;
}

std::atomic_ref<std::uint32_t> BlockClient::word(size_t offset) const
{
    return std::atomic_ref(*reinterpret_cast<std::uint32_t*>(at(offset)));
}

// Throws away the answers to a predecessor's frames. Both rings count from 0, so they agree once all has come back.
bool BlockClient::hasDrained()
{
    const std::uint32_t sent = word(toProgram.writeIndex), answered = word(fromProgram.writeIndex);
    word(fromProgram.readIndex) = answered;

    if (word(toProgram.readIndex) != sent)
    {
        emptySince.reset();
        return false;
    }

    const auto now = std::chrono::steady_clock::now();
    emptySince = emptySince.value_or(now);
    // With 500 sent and 480 answered, the missing 20 hold up a new stream until the ring has been
    // seen empty for over a second.
    return answered == sent || now - *emptySince > longestCallback;
}
} // namespace ostrel::tools
