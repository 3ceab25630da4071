#include "storage/WrapperStateTrailer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace ostrel
{
namespace
{
constexpr std::string_view trailerText = "JUCEPrivateData";
constexpr std::size_t sizeBytes = 8;
constexpr std::size_t zeroBytes = 8;

/** The framework's marks for the type of a value. */
constexpr auto trueValue = std::byte{2};
constexpr auto falseValue = std::byte{3};

/** Reads the framework's binary tree from the front. A read that would pass the end fails, and takes nothing. */
class TreeCursor
{
public:
    explicit TreeCursor(std::span<const std::byte> bytes) noexcept : rest(bytes) {}

    bool isAtEnd() const noexcept { return rest.empty(); }

    /** A count as the framework writes it: a byte that holds the sign and the length, at most 4, then the count's
        bytes, lowest first. */
    std::optional<std::int64_t> readCount() noexcept
    {
        if (rest.empty())
            return {};

        const auto head = std::to_integer<unsigned>(rest.front());
        const std::size_t length = head & 0x7fu;
        if (length > 4 || rest.size() < 1 + length)
            return {};

        std::int64_t count = 0;
        for (std::size_t i = 0; i < length; ++i)
            count |= std::to_integer<std::int64_t>(rest[1 + i]) << (8 * i);

        rest = rest.subspan(1 + length);
        return (head & 0x80u) != 0 ? -count : count;
    }

    /** A text of at least one character and its zero byte. */
    std::optional<std::string_view> readName() noexcept
    {
        const auto end = std::find(rest.begin(), rest.end(), std::byte{0});
        if (end == rest.begin() || end == rest.end())
            return {};

        const std::string_view name(reinterpret_cast<const char*>(rest.data()),
                                    static_cast<std::size_t>(end - rest.begin()));
        rest = rest.subspan(name.size() + 1);
        return name;
    }

    /** A value: its length as a count, then its bytes, of which the first is its type. */
    std::optional<std::span<const std::byte>> readValue() noexcept
    {
        const auto length = readCount();
        if (!length || *length < 0 || static_cast<std::uint64_t>(*length) > rest.size())
            return {};

        const auto value = rest.first(static_cast<std::size_t>(*length));
        rest = rest.subspan(value.size());
        return value;
    }

private:
    std::span<const std::byte> rest;
};
} // namespace

WrapperStateTrailer findWrapperStateTrailer(std::span<const std::byte> block) noexcept
{
    const WrapperStateTrailer none{.processorBytes = block.size()};
    if (block.size() < sizeBytes + trailerText.size())
        return none;

    const auto text = block.last(trailerText.size());
    if (!std::equal(text.begin(), text.end(), trailerText.begin(),
                    [](std::byte byte, char character) { return byte == static_cast<std::byte>(character); }))
        return none;

    const auto treeEnd = block.size() - trailerText.size() - sizeBytes;
    std::uint64_t treeSize = 0;
    for (std::size_t i = 0; i < sizeBytes; ++i)
        treeSize |= std::to_integer<std::uint64_t>(block[treeEnd + i]) << (8 * i);

    // Compared so, a size near 2^64 cannot wrap round.
    if (treeEnd < zeroBytes || treeSize > treeEnd - zeroBytes)
        return none;

    const auto treeStart = treeEnd - static_cast<std::size_t>(treeSize);
    return {.processorBytes = treeStart - zeroBytes, .privateTree = block.subspan(treeStart, treeEnd - treeStart)};
}

std::optional<bool> readWrapperBypass(std::span<const std::byte> privateTree) noexcept
{
    TreeCursor tree(privateTree);
    if (tree.readName() != trailerText)
        return {};

    const auto properties = tree.readCount();
    if (!properties || *properties < 0)
        return {};

    // Each property takes three bytes at least, or the reading stops: a count beyond the bytes costs nothing.
    std::optional<bool> bypass;
    for (std::int64_t i = 0; i < *properties; ++i)
    {
        const auto name = tree.readName();
        const auto value = name ? tree.readValue() : std::nullopt;
        if (!value)
            return {};

        if (*name == "Bypass")
        {
            if (value->size() != 1 || (value->front() != trueValue && value->front() != falseValue))
                return {};
            bypass = value->front() == trueValue;
        }
    }

    if (tree.readCount() != 0 || !tree.isAtEnd())
        return {};

    return bypass;
}
} // namespace ostrel
