#include "images/DrawingWire.h"

#include "images/ImageHeader.h"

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

std::vector<std::byte> writeRequest(const std::string& path, std::span<const MultiResImage::Size> sizes)
{
    std::vector<std::byte> bytes;
    append(bytes, static_cast<std::uint32_t>(path.size()));
    const auto* text = reinterpret_cast<const std::byte*>(path.data());
    bytes.insert(bytes.end(), text, text + path.size());
    append(bytes, static_cast<std::uint32_t>(sizes.size()));
    for (const auto size : sizes)
    {
        append(bytes, static_cast<std::int32_t>(size.width));
        append(bytes, static_cast<std::int32_t>(size.height));
    }
    return bytes;
}

std::size_t getPixelBytes(MultiResImage::Size size)
{
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

bool isPossibleSize(MultiResImage::Size size)
{
    return size.width > 0 && size.height > 0 && size.width <= PictureLimits::side && size.height <= PictureLimits::side
           && std::int64_t{size.width} * size.height <= PictureLimits::pixels;
}

std::vector<std::byte> writeImage(const juce::Image& image)
{
    const MultiResImage::Size size{image.getWidth(), image.getHeight()};
    std::vector<std::byte> bytes;
    bytes.reserve(8 + getPixelBytes(size));
    append(bytes, static_cast<std::int32_t>(size.width));
    append(bytes, static_cast<std::int32_t>(size.height));

    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    const auto rowBytes = static_cast<std::size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y)
    {
        const auto* row = reinterpret_cast<const std::byte*>(data.getLinePointer(y));
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}

juce::Image readImage(MultiResImage::Size size, std::span<const std::byte> pixels)
{
    juce::Image image(juce::Image::ARGB, size.width, size.height, false);
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    const auto rowBytes = static_cast<std::size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y)
        std::memcpy(data.getLinePointer(y), pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return image;
}
} // namespace ostrel::drawingwire
