#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace ostrel
{
/** The end that the framework's VST3 wrapper appends to the processor's state, where it keeps the bypass of the
    parameter that it adds: eight zero bytes, a private tree, the tree's size in bytes as a little-endian 64-bit
    number, and the 15 characters "JUCEPrivateData".

    A host hands the block back from a session or a preset file, which may be damaged or made to do harm, so the
    wrapper's own reading of it, which trusts the size and recurses without bound, is replaced by these two (see
    cmake/patches/).
*/
struct WrapperStateTrailer
{
    /** How many bytes at the block's start are the processor's: all, unless the block ends in the text and the size
        before it leaves room for the tree and the zeros. */
    std::size_t processorBytes = 0;

    /** The private tree, within the block; empty when there is none. */
    std::span<const std::byte> privateTree;
};

/** Any thread. Reads no byte outside the block, whatever size it declares. */
WrapperStateTrailer findWrapperStateTrailer(std::span<const std::byte> block) noexcept;

/** Any thread. The bypass that a private tree holds, or nothing unless the tree is sound: named "JUCEPrivateData", with
    a bool "Bypass" among properties that all lie within its bytes, no children and nothing after them. Reads front to
    back without recursion, and allocates nothing. */
std::optional<bool> readWrapperBypass(std::span<const std::byte> privateTree) noexcept;
} // namespace ostrel
