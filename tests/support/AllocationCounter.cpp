#include "tests/support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>

namespace
{
thread_local unsigned heapCalls = 0;
thread_local std::size_t largestRequest = 0;

void noteRequest(std::size_t size) noexcept
{
    ++heapCalls;
    largestRequest = size > largestRequest ? size : largestRequest;
}
} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-*): the names are the C library's and the sanitizers'.
#pragma GCC visibility push(default)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The sanitizers own the heap, and report to these.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t size)
{
    noteRequest(size);
}

extern "C" void __sanitizer_free_hook(const volatile void*)
{
    ++heapCalls;
}

#else

// A program's own malloc takes the place of the C library's, for the libraries that it loads too.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) noexcept
{
    noteRequest(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    noteRequest(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept
{
    noteRequest(size);
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    noteRequest(size);
    return __libc_memalign(alignment, size);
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
    __libc_free(block);
}
}

#endif
#pragma GCC visibility pop
// NOLINTEND(bugprone-reserved-identifier, readability-*)

namespace ostrel::test
{
AllocationCounter::AllocationCounter() : countAtStart(heapCalls), largestBefore(largestRequest)
{
    largestRequest = 0;
}

AllocationCounter::~AllocationCounter()
{
    largestRequest = largestRequest > largestBefore ? largestRequest : largestBefore;
}

int AllocationCounter::getCount() const noexcept
{
    return static_cast<int>(heapCalls - countAtStart);
}

std::size_t AllocationCounter::getLargestRequest() const noexcept
{
    return largestRequest;
}
} // namespace ostrel::test
