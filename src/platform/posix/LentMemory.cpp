/*
 * Shares a block of memory between two processes without a name in the file system.
 * LentMemory::make creates and maps it on the lending side; its descriptor then crosses a socket,
 * and BorrowedMemory::receive maps the same pages from standard input. Each side unmaps its own
 * view when its object is destroyed.
 */
#include "platform/LentMemory.h"

#include "platform/WorkerLimits.h"
#include "platform/posix/DescriptorMessage.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::platform
{
std::unique_ptr<LentMemory> LentMemory::make(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;

    const int descriptor = memfd_create("ambirex-lent", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (descriptor < 0)
        return nullptr;

    // Sealed at its size, so that a program that shrinks it cannot make a read here fault.
    void* view = MAP_FAILED;
    // The size must be set before the seals, which forbid any later change. F_SEAL_SEAL keeps
    // further seals from being added.
    if (ftruncate(descriptor, static_cast<off_t>(bytes)) == 0
        && fcntl(descriptor, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
        view = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);

    if (view == MAP_FAILED)
    {
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<LentMemory>(new LentMemory(descriptor, {static_cast<std::byte*>(view), bytes}));
}

LentMemory::LentMemory(std::intptr_t descriptor, std::span<std::byte> view) : handle(descriptor), bytes(view) {}

LentMemory::~LentMemory()
{
    munmap(bytes.data(), bytes.size());
    close(static_cast<int>(handle));
}

std::unique_ptr<BorrowedMemory> BorrowedMemory::receive()
{
    Word word;
    DescriptorMessage message(&word, sizeof word);
    ssize_t count = -1;
    // The word has to be read with recvmsg, since a plain read would take its bytes and lose the
    // descriptor.
    do
        count = recvmsg(STDIN_FILENO, message.get(), MSG_CMSG_CLOEXEC);
    while (count < 0 && errno == EINTR);

    const int descriptor = count > 0 ? message.getDescriptor() : -1;
    if (descriptor < 0)
        return nullptr;

    // The rest of the word, should the first read have ended within it.
    const auto rest = std::as_writable_bytes(std::span(&word, 1)).subspan(static_cast<std::size_t>(count));
    struct stat status
    {};
    void* view = MAP_FAILED;
    // The size announced must equal the file's real size, because touching mapped pages past the
    // end of the file would raise SIGBUS.
    if (readStandardInput(rest) && word.bytes > 0 && fstat(descriptor, &status) == 0
        && static_cast<std::uint64_t>(status.st_size) == word.bytes)
        view = mmap(nullptr, word.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    // The mapping keeps the memory alive by itself, so the descriptor can go on success as well as
    // on failure.
    close(descriptor);

    if (view == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<BorrowedMemory>(new BorrowedMemory({static_cast<std::byte*>(view), word.bytes}));
}

BorrowedMemory::BorrowedMemory(std::span<std::byte> view) : bytes(view) {}

BorrowedMemory::~BorrowedMemory()
{
    munmap(bytes.data(), bytes.size());
}
} // namespace ostrel::platform
