/*
 * Builds the bytes of a request and does the size arithmetic for the shared block of pixels. Block
 * size, row copying and the check of a reported size all rest on getRasterSize, so they agree on
 * where each image lies.
 */
#include "images/DrawingWire.h"

#include "images/DrawnDrawing.h"

#include <cstring>

namespace ostrel::drawingwire
{
namespace
{
template <typename Value>
void append(std::vector<std::byte>& bytes, Value value)
{
    const auto* first = reinterpret_cast<const std::byte*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}
} // namespace

std::vector<std::byte> writeRequest(const std::string& path, std::span<const MultiResImage::Size> sizes, bool lending)
{
    std::vector<std::byte> bytes;
    // A path of 5 bytes with one size gives 4 + 5 + 4 + 8 + 4 = 25 bytes.
    append(bytes, static_cast<std::uint32_t>(path.size()));
    const auto* text = reinterpret_cast<const std::byte*>(path.data());
    bytes.insert(bytes.end(), text, text + path.size());
    append(bytes, static_cast<std::uint32_t>(sizes.size()));
    for (const auto size : sizes)
    {
        append(bytes, static_cast<std::int32_t>(size.width));
        append(bytes, static_cast<std::int32_t>(size.height));
    }
    append(bytes, static_cast<std::uint32_t>(lending ? 1 : 0));
    return bytes;
}

std::size_t getPixelBytes(MultiResImage::Size size)
{
    // Widened before multiplying: 30000 by 30000 pixels take 3.6 billion bytes, too many for a
    // 32-bit int.
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

std::size_t getBlockBytes(std::span<const MultiResImage::Size> sizes)
{
    std::size_t bytes = 0;
    for (const auto size : sizes)
        bytes += getPixelBytes(getRasterSize(size));
    return bytes;
}

juce::Image readImage(MultiResImage::Size size, std::span<const std::byte> pixels)
{
    juce::Image image(juce::Image::ARGB, size.width, size.height, false);
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    // The rows in `pixels` are packed, while the image's own lines may be padded, hence a copy for
    // each row.
    const auto rowBytes = static_cast<std::size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y)
        std::memcpy(data.getLinePointer(y), pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return image;
}

bool isRasterSize(MultiResImage::Size made, MultiResImage::Size asked)
{
    return made == getRasterSize(asked);
}
} // namespace ostrel::drawingwire
