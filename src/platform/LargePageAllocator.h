#pragma once

#include <cstddef>

namespace ostrel::platform
{
/** Like operator new with an alignment of 64, but puts a megabyte or more on large pages where the system offers them.
    Touching these for the first time is many times faster, above all in a virtual machine. */
void* allocateOnLargePages(std::size_t size);

/** `size` is the one that was asked for. */
void freeLargePages(void* memory, std::size_t size) noexcept;

/** For containers of megabytes that are written whole and read often. */
template <typename Element>
struct LargePageAllocator
{
    static_assert(alignof(Element) <= 64);

    using value_type = Element;

    Element* allocate(std::size_t count)
    {
        return static_cast<Element*>(allocateOnLargePages(count * sizeof(Element)));
    }
    void deallocate(Element* memory, std::size_t count) noexcept { freeLargePages(memory, count * sizeof(Element)); }

    bool operator==(const LargePageAllocator&) const = default;
};
} // namespace ostrel::platform
