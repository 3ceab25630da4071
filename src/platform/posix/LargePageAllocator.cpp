/*
 * Allocates memory aligned for cache lines or, from 1 MiB up, for large pages.
 */
#include "platform/LargePageAllocator.h"

#include <sys/mman.h>

#include <new>

namespace ostrel::platform
{
namespace
{
constexpr std::size_t cacheLineSize = 64;
constexpr std::size_t largePageSize = 2 << 20;

std::size_t getAlignment(std::size_t size)
{
    return size < largePageSize / 2 ? cacheLineSize : largePageSize;
}
} // namespace

void* allocateOnLargePages(std::size_t size)
{
    const auto alignment = getAlignment(size);
    const auto roundedSize = (size + alignment - 1) / alignment * alignment;
    auto* const memory = operator new (roundedSize, std::align_val_t{alignment});

    // Where the advice is refused, ordinary pages serve.
    if (alignment == largePageSize)
        madvise(memory, roundedSize, MADV_HUGEPAGE);

    return memory;
}

void freeLargePages(void* memory, std::size_t size) noexcept
{
    // Needs the size first asked for, not the rounded one: 1,048,575 bytes are aligned to 64, but
    // their rounded size, 1,048,576, would select 2 MiB here and mismatch the allocation.
    operator delete (memory, std::align_val_t{getAlignment(size)});
}
} // namespace ostrel::platform
