#include "images/GifDecoder.h"

#include "images/ImageHeader.h"

#include <array>
#include <optional>
#include <vector>

namespace ostrel
{
namespace
{
constexpr int maxCodeBits = 12;
constexpr int maxCodes = 1 << maxCodeBits;

/** Reads the file byte by byte; past its end every read fails. */
class GifBytes
{
public:
    explicit GifBytes(const juce::MemoryBlock& block)
        : data(static_cast<const juce::uint8*>(block.getData())), size(block.getSize())
    {}

    std::optional<int> byte() { return position < size ? std::optional<int>(data[position++]) : std::nullopt; }

    std::optional<int> word()
    {
        const auto low = byte(), high = byte();
        return low && high ? std::optional<int>(*low | *high << 8) : std::nullopt;
    }

    bool skip(std::size_t count)
    {
        position += count;
        return position <= size;
    }

    /** Appends sub-blocks to `collected` until the empty one; false if the file ends first. */
    bool readSubBlocks(std::vector<juce::uint8>& collected)
    {
        for (;;)
        {
            const auto length = byte();

            if (!length || !skip(static_cast<std::size_t>(*length)))
                return false;

            if (*length == 0)
                return true;

            collected.insert(collected.end(), data + position - *length, data + position);
        }
    }

private:
    const juce::uint8* data;
    std::size_t size;
    std::size_t position = 0;
};

using GifPalette = std::array<juce::Colour, 256>;

bool readPalette(GifBytes& bytes, int flags, GifPalette& palette)
{
    if ((flags & 0x80) == 0)
        return true;

    for (int index = 0; index < 2 << (flags & 7); ++index)
    {
        const auto red = bytes.byte(), green = bytes.byte(), blue = bytes.byte();

        if (!blue)
            return false;

        palette[static_cast<std::size_t>(index)] =
            juce::Colour(juce::uint8(*red), juce::uint8(*green), juce::uint8(*blue));
    }

    return true;
}

/** The picture's colour indices from its LZW data, in the order they are stored; fewer if the data break off. */
std::vector<juce::uint8> expandCodes(const std::vector<juce::uint8>& data, int minimumCodeBits, std::size_t numPixels)
{
    const int clearCode = 1 << minimumCodeBits, endCode = clearCode + 1;
    std::array<std::uint16_t, maxCodes> prefixes{};
    std::array<juce::uint8, maxCodes> suffixes{}, run{};

    std::vector<juce::uint8> indices;
    indices.reserve(numPixels);

    int codeBits = minimumCodeBits + 1, nextCode = endCode + 1, previous = -1;
    std::size_t bitPosition = 0;

    while (indices.size() < numPixels && bitPosition + static_cast<std::size_t>(codeBits) <= data.size() * 8)
    {
        int code = 0;
        for (int bit = 0; bit < codeBits; ++bit, ++bitPosition)
            code |= ((data[bitPosition / 8] >> (bitPosition % 8)) & 1) << bit;

        if (code == clearCode)
        {
            codeBits = minimumCodeBits + 1;
            nextCode = endCode + 1;
            previous = -1;
            continue;
        }

        if (code == endCode || code > nextCode || (previous < 0 && code >= clearCode))
            break;

        // A code one past the dictionary is the previous string and its own first index.
        const auto known = code < nextCode;
        auto walk = known ? code : previous;
        std::size_t length = 0;

        while (walk >= clearCode)
        {
            run[length++] = suffixes[static_cast<std::size_t>(walk)];
            walk = prefixes[static_cast<std::size_t>(walk)];
        }

        // A dictionary entry's prefix is always an older entry, so the walk ends, within `maxCodes` steps.
        run[length++] = juce::uint8(walk);
        const auto first = run[length - 1];

        for (auto i = length; i > 0 && indices.size() < numPixels; --i)
            indices.push_back(run[i - 1]);

        if (!known && indices.size() < numPixels)
            indices.push_back(first);

        if (previous >= 0 && nextCode < maxCodes)
        {
            prefixes[static_cast<std::size_t>(nextCode)] = std::uint16_t(previous);
            suffixes[static_cast<std::size_t>(nextCode)] = first;
            ++nextCode;

            if (nextCode == 1 << codeBits && codeBits < maxCodeBits)
                ++codeBits;
        }

        previous = code;
    }

    return indices;
}

/** The row that the n-th stored row goes to. */
int getRow(int storedRow, int height, bool interlaced)
{
    if (!interlaced)
        return storedRow;

    for (const auto& [start, step] : {std::pair(0, 8), {4, 8}, {2, 4}, {1, 2}})
    {
        const auto rowsInPass = (height - start + step - 1) / step;

        if (storedRow < rowsInPass)
            return start + storedRow * step;

        storedRow -= std::max(rowsInPass, 0);
    }

    return -1;
}
} // namespace

juce::Image decodeGif(const juce::MemoryBlock& block)
{
    GifBytes bytes(block);
    GifPalette palette{};
    int transparentIndex = -1;

    if (!bytes.skip(10))
        return {};

    const auto screenFlags = bytes.byte();
    if (!screenFlags || !bytes.skip(2) || !readPalette(bytes, *screenFlags, palette))
        return {};

    for (;;)
    {
        const auto introducer = bytes.byte();

        if (introducer == 0x21)
        {
            const auto label = bytes.byte();
            std::vector<juce::uint8> extension;

            if (!label || !bytes.readSubBlocks(extension))
                return {};

            if (*label == 0xf9 && extension.size() >= 4)
                transparentIndex = (extension[0] & 1) != 0 ? extension[3] : -1;

            continue;
        }

        if (introducer != 0x2c)
            return {};

        const auto left = bytes.word(), top = bytes.word(), width = bytes.word(), height = bytes.word();
        const auto flags = bytes.byte();

        if (!flags || !left || !top || !width || !height || !isReasonableImageSize({*width, *height})
            || !readPalette(bytes, *flags, palette))
            return {};

        const auto minimumCodeBits = bytes.byte();
        std::vector<juce::uint8> data;

        if (!minimumCodeBits || *minimumCodeBits < 1 || *minimumCodeBits > 8)
            return {};

        bytes.readSubBlocks(data);

        const auto numPixels = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height);
        const auto indices = expandCodes(data, *minimumCodeBits, numPixels);
        juce::Image image(transparentIndex >= 0 ? juce::Image::ARGB : juce::Image::RGB, *width, *height, true);
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);

        for (std::size_t i = 0; i < indices.size(); ++i)
        {
            const auto x = static_cast<int>(i % static_cast<std::size_t>(*width));
            const auto y =
                getRow(static_cast<int>(i / static_cast<std::size_t>(*width)), *height, (*flags & 0x40) != 0);

            if (y >= 0 && indices[i] != transparentIndex)
                pixels.setPixelColour(x, y, palette[indices[i]]);
        }

        return image;
    }
}
} // namespace ostrel
