#include "platform/LargePageAllocator.h"

#include <new>

namespace ostrel::platform
{
namespace
{
// Windows gives large pages only to accounts that may lock memory, which a user's is not.
constexpr std::align_val_t cacheLineSize{64};
} // namespace

void* allocateOnLargePages(std::size_t size)
{
    return operator new(size, cacheLineSize);
}

void freeLargePages(void* memory, std::size_t) noexcept
{
    operator delete(memory, cacheLineSize);
}
} // namespace ostrel::platform
