#include "images/GifDecoder.h"

#include "images/ImageHeader.h"
#include "images/PixelLines.h"

#include <array>
#include <optional>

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
        position = count <= size - std::min(position, size) ? position + count : size + 1;
        return position <= size;
    }

    /** Passes over sub-blocks until the empty one, keeping the first bytes of the first in `start`; false if the file
        ends first. */
    bool skipSubBlocks(std::array<juce::uint8, 4>& start, std::size_t& startSize)
    {
        startSize = 0;

        for (bool isFirst = true;; isFirst = false)
        {
            const auto length = byte();

            if (!length || position + static_cast<std::size_t>(*length) > size)
                return false;

            if (*length == 0)
                return true;

            if (isFirst)
            {
                startSize = std::min(start.size(), static_cast<std::size_t>(*length));
                std::copy_n(data + position, startSize, start.begin());
            }

            position += static_cast<std::size_t>(*length);
        }
    }

    /** The next bits of the picture's data, which run through sub-blocks, from the lowest; none once the data end. */
    std::optional<int> code(int numBits)
    {
        while (numBitsHeld < numBits)
        {
            if (bytesLeftInSubBlock == 0)
            {
                const auto length = byte();
                if (!length || *length == 0)
                    return std::nullopt;
                bytesLeftInSubBlock = *length;
            }

            const auto next = byte();
            if (!next)
                return std::nullopt;

            --bytesLeftInSubBlock;
            bitsHeld |= static_cast<std::uint32_t>(*next) << numBitsHeld;
            numBitsHeld += 8;
        }

        const auto value = static_cast<int>(bitsHeld & ((1u << numBits) - 1));
        bitsHeld >>= numBits;
        numBitsHeld -= numBits;
        return value;
    }

private:
    const juce::uint8* data;
    std::size_t size;
    std::size_t position = 0;
    int bytesLeftInSubBlock = 0;
    std::uint32_t bitsHeld = 0;
    int numBitsHeld = 0;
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

/** Puts the colour indices of a frame into the picture in the order they are stored: the frame's row and column from
    its place on the canvas, and what falls beyond the canvas dropped. */
class GifPixels
{
public:
    GifPixels(juce::Image& canvas, juce::Rectangle<int> frameArea, const GifPalette& colours, int transparent,
              bool interlaced)
        : pixels(canvas, juce::Image::BitmapData::writeOnly), frame(frameArea), palette(colours),
          transparentIndex(transparent), isInterlaced(interlaced)
    {}

    bool isFull() const { return y < 0; }

    void add(juce::uint8 index)
    {
        const auto column = frame.getX() + x, row = frame.getY() + y;

        if (index != transparentIndex && column < pixels.width && row < pixels.height)
            pixels.setPixelColour(column, row, palette[index]);

        if (++x == frame.getWidth())
        {
            x = 0;
            y = ++storedRow < frame.getHeight() ? getRow(storedRow, frame.getHeight(), isInterlaced) : -1;
        }
    }

private:
    const juce::Image::BitmapData pixels;
    const juce::Rectangle<int> frame;
    const GifPalette& palette;
    const int transparentIndex;
    const bool isInterlaced;
    int x = 0, y = 0, storedRow = 0;
};

/** Expands the picture's LZW codes into `pixels` until it is full or the data end or break off. Every code but a clear
    code makes a pixel at least, and encoders write a clear code at most every few hundred codes, so codes past twice
    the pixels are taken for an end: data of nothing but clear codes cost no more than the picture. */
void expandCodes(GifBytes& bytes, int minimumCodeBits, std::int64_t numPixels, GifPixels& pixels)
{
    const int clearCode = 1 << minimumCodeBits, endCode = clearCode + 1;
    std::array<std::uint16_t, maxCodes> prefixes{};
    std::array<juce::uint8, maxCodes> suffixes{}, run{};

    int codeBits = minimumCodeBits + 1, nextCode = endCode + 1, previous = -1;
    const auto maxCodesRead = 2 * numPixels + 2;

    for (std::int64_t codesRead = 0; !pixels.isFull() && codesRead < maxCodesRead; ++codesRead)
    {
        const auto read = bytes.code(codeBits);

        if (!read)
            break;

        const auto code = *read;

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

        for (auto i = length; i > 0 && !pixels.isFull(); --i)
            pixels.add(run[i - 1]);

        if (!known && !pixels.isFull())
            pixels.add(first);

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
}
} // namespace

juce::Image decodeGif(const juce::MemoryBlock& block)
{
    GifBytes bytes(block);
    GifPalette palette{};
    int transparentIndex = -1;

    // The logical screen's size, which readImageSize gives too: the first frame is placed on it.
    if (!bytes.skip(6))
        return {};

    const auto canvasWidth = bytes.word(), canvasHeight = bytes.word();
    if (!canvasWidth || !canvasHeight || !isReasonableImageSize({*canvasWidth, *canvasHeight}))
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
            std::array<juce::uint8, 4> extension{};
            std::size_t extensionSize = 0;

            if (!label || !bytes.skipSubBlocks(extension, extensionSize))
                return {};

            if (*label == 0xf9 && extensionSize >= 4)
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

        if (!minimumCodeBits || *minimumCodeBits < 1 || *minimumCodeBits > 8)
            return {};

        // What the frame leaves of the canvas is clear, as it would be before the first frame of an animation.
        const juce::Rectangle<int> frame(*left, *top, *width, *height);
        const auto coversCanvas = frame.contains(juce::Rectangle<int>(*canvasWidth, *canvasHeight));
        const auto format = transparentIndex >= 0 || !coversCanvas ? juce::Image::ARGB : juce::Image::RGB;
        juce::Image image(format, *canvasWidth, *canvasHeight, true);
        GifPixels pixels(image, frame, palette, transparentIndex, (*flags & 0x40) != 0);
        expandCodes(bytes, *minimumCodeBits, std::int64_t{*width} * *height, pixels);
        return image;
    }
}
} // namespace ostrel
