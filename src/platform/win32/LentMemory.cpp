#include "platform/LentMemory.h"

#include "platform/WorkerLimits.h"

#include <windows.h>

namespace ostrel::platform
{
std::unique_ptr<LentMemory> LentMemory::make(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;

    // A section's size is fixed when it is made: nobody can shrink it under a view.
    const auto size = static_cast<std::uint64_t>(bytes);
    const auto mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                            static_cast<DWORD>(size >> 32), static_cast<DWORD>(size), nullptr);
    if (mapping == nullptr)
        return nullptr;

    auto* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, bytes);
    if (view == nullptr)
    {
        CloseHandle(mapping);
        return nullptr;
    }
    return std::unique_ptr<LentMemory>(
        new LentMemory(reinterpret_cast<std::intptr_t>(mapping), {static_cast<std::byte*>(view), bytes}));
}

LentMemory::LentMemory(std::intptr_t mapping, std::span<std::byte> view) : handle(mapping), bytes(view) {}

LentMemory::~LentMemory()
{
    UnmapViewOfFile(bytes.data());
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

std::unique_ptr<BorrowedMemory> BorrowedMemory::receive()
{
    Word word;
    if (!readStandardInput(std::as_writable_bytes(std::span(&word, 1))) || word.bytes == 0 || word.bytes > SIZE_MAX)
        return nullptr;

    // The handle is this process's own, made for it by the parent; the view keeps the section once it is closed.
    const auto mapping = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(word.handle));
    auto* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, static_cast<SIZE_T>(word.bytes));
    CloseHandle(mapping);
    if (view == nullptr)
        return nullptr;
    return std::unique_ptr<BorrowedMemory>(
        new BorrowedMemory({static_cast<std::byte*>(view), static_cast<std::size_t>(word.bytes)}));
}

BorrowedMemory::BorrowedMemory(std::span<std::byte> view) : bytes(view) {}

BorrowedMemory::~BorrowedMemory()
{
    UnmapViewOfFile(bytes.data());
}
} // namespace ostrel::platform
