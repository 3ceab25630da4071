#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace ostrel::platform
{
/** A block of memory without a name that this process makes and lends to a program that it started (see
    ChildProcess::lend), so that what the program writes there is read here without passing through the channel. Its
    size is fixed when it is made: the program can neither shrink nor grow it, so reading it here never faults,
    whatever the program does. Zeros when made. One thread at a time.
*/
class LentMemory
{
public:
    /** Null when the system has no block of `bytes` to give. */
    static std::unique_ptr<LentMemory> make(std::size_t bytes);
    ~LentMemory();

    LentMemory(const LentMemory&) = delete;
    LentMemory& operator=(const LentMemory&) = delete;

    std::span<std::byte> getBytes() const noexcept { return bytes; }

    /** The system's handle of the block: a file descriptor on POSIX, a file mapping on Windows. */
    std::intptr_t getHandle() const noexcept { return handle; }

private:
    LentMemory(std::intptr_t handle, std::span<std::byte> bytes);

    const std::intptr_t handle;
    const std::span<std::byte> bytes;
};

/** For a program that a ChildProcess started: the block that its parent lent it, mapped here for reading and writing.
    It comes through the standard input, where ChildProcess::lend sends it, and stays mapped while this lasts.
*/
class BorrowedMemory
{
public:
    /** Reads the block from the standard input; null at its end or on an error, after which the channel is of no use
        any more. */
    static std::unique_ptr<BorrowedMemory> receive();
    ~BorrowedMemory();

    BorrowedMemory(const BorrowedMemory&) = delete;
    BorrowedMemory& operator=(const BorrowedMemory&) = delete;

    std::span<std::byte> getBytes() const noexcept { return bytes; }

    /** What ChildProcess::lend writes: the block's size, and on Windows the handle that it has in the program. On
        POSIX the descriptor goes beside it as the socket's ancillary data. */
    struct Word
    {
        std::uint64_t bytes = 0;
        std::uint64_t handle = 0;
    };

private:
    explicit BorrowedMemory(std::span<std::byte> bytes);

    const std::span<std::byte> bytes;
};
} // namespace ostrel::platform
