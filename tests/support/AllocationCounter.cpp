#include "tests/support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime has it; the compiler here ships no header that declares it.
extern "C" std::size_t
__sanitizer_get_allocated_size(const volatile void* block); // NOLINT(bugprone-reserved-identifier)
#else
#include <malloc.h>
#endif

namespace
{
thread_local unsigned heapCalls = 0;
thread_local std::size_t largestRequest = 0;

// Bytes of the blocks that this thread took and has not given back, and the most of them at once. A block that another
// thread frees stays counted here, so the peak errs high.
thread_local std::ptrdiff_t heldBytes = 0;
thread_local std::ptrdiff_t peakHeldBytes = 0;

void noteRequest(std::size_t size) noexcept
{
    ++heapCalls;
    largestRequest = size > largestRequest ? size : largestRequest;
}

void noteHeld(std::size_t size) noexcept
{
    heldBytes += static_cast<std::ptrdiff_t>(size);
    peakHeldBytes = heldBytes > peakHeldBytes ? heldBytes : peakHeldBytes;
}

void noteGivenBack(std::size_t size) noexcept
{
    heldBytes -= static_cast<std::ptrdiff_t>(size);
}
} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-*): the names are the C library's and the sanitizers'.
#pragma GCC visibility push(default)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The sanitizers own the heap, and report to these.
extern "C" void __sanitizer_malloc_hook(const volatile void* block, std::size_t size)
{
    noteRequest(size);
    noteHeld(__sanitizer_get_allocated_size(block));
}

extern "C" void __sanitizer_free_hook(const volatile void* block)
{
    ++heapCalls;
    noteGivenBack(__sanitizer_get_allocated_size(block));
}

#else

// A program's own malloc takes the place of the C library's, for the libraries that it loads too.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

/** The block, counted as held by the calling thread. */
void* held(void* block) noexcept
{
    noteHeld(malloc_usable_size(block));
    return block;
}

void* malloc(std::size_t size) noexcept
{
    noteRequest(size);
    return held(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    noteRequest(count * size);
    return held(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept
{
    noteRequest(size);
    const auto before = malloc_usable_size(block);
    auto* moved = __libc_realloc(block, size);

    // A realloc that fails keeps the block as it was.
    if (moved != nullptr || size == 0)
        noteGivenBack(before);
    return moved != nullptr ? held(moved) : moved;
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    noteRequest(size);
    return held(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept
{
    *block = memalign(alignment, size);
    return *block != nullptr ? 0 : ENOMEM;
}

void free(void* block) noexcept
{
    heapCalls += block != nullptr ? 1 : 0;
    noteGivenBack(malloc_usable_size(block));
    __libc_free(block);
}
}

#endif
#pragma GCC visibility pop
// NOLINTEND(bugprone-reserved-identifier, readability-*)

namespace ostrel::test
{
AllocationCounter::AllocationCounter()
    : countAtStart(heapCalls), largestBefore(largestRequest), heldAtStart(heldBytes), peakBefore(peakHeldBytes)
{
    largestRequest = 0;
    peakHeldBytes = heldBytes;
}

AllocationCounter::~AllocationCounter()
{
    largestRequest = largestRequest > largestBefore ? largestRequest : largestBefore;
    peakHeldBytes = peakHeldBytes > peakBefore ? peakHeldBytes : peakBefore;
}

int AllocationCounter::getCount() const noexcept
{
    return static_cast<int>(heapCalls - countAtStart);
}

std::size_t AllocationCounter::getLargestRequest() const noexcept
{
    return largestRequest;
}

std::size_t AllocationCounter::getPeakHeldBytes() const noexcept
{
    return peakHeldBytes > heldAtStart ? static_cast<std::size_t>(peakHeldBytes - heldAtStart) : 0;
}

std::size_t AllocationCounter::getHeldBytes() const noexcept
{
    return heldBytes > heldAtStart ? static_cast<std::size_t>(heldBytes - heldAtStart) : 0;
}
} // namespace ostrel::test
