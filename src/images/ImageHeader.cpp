#include "images/ImageHeader.h"

#include <array>
#include <string_view>

namespace ostrel
{

namespace
{

using Size = MultiResImage::Size;

int readByte(juce::InputStream& stream)
{
    return static_cast<juce::uint8>(stream.readByte());
}

int readBigEndian16(juce::InputStream& stream)
{
    return static_cast<juce::uint16>(stream.readShortBigEndian());
}

std::optional<Size> readPngSize(juce::InputStream& stream)
{
    constexpr int offsetOfWidth = 16;
    stream.setPosition(offsetOfWidth);
    return Size{stream.readIntBigEndian(), stream.readIntBigEndian()};
}

std::optional<Size> readGifSize(juce::InputStream& stream)
{
    constexpr int offsetOfWidth = 6;
    stream.setPosition(offsetOfWidth);
    return Size{static_cast<juce::uint16>(stream.readShort()), static_cast<juce::uint16>(stream.readShort())};
}

/** Of the markers C0 to CF, three stand for tables and the rest start a frame. */
bool startsJpegFrame(int marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

/** Walks the segments, each a marker and a length that counts itself, as far as the first frame, and no further than
    PictureLimits::segments, which fill bytes count towards too. */
std::optional<Size> readJpegSize(juce::InputStream& stream)
{
    constexpr int markerPrefix = 0xff, markerSize = 2, lengthSize = 2;
    stream.setPosition(markerSize);
    const auto mostSegments = PictureLimits::segments(stream.getTotalLength());

    for (std::int64_t count = 0; count <= mostSegments && readByte(stream) == markerPrefix; ++count)
    {
        auto marker = readByte(stream);

        // Each fill byte before a marker counts as a segment.
        for (; marker == markerPrefix && count <= mostSegments; ++count)
            marker = readByte(stream);

        const auto length = readBigEndian16(stream);

        if (startsJpegFrame(marker))
        {
            stream.readByte(); // The precision.
            const auto height = readBigEndian16(stream);
            return Size{readBigEndian16(stream), height};
        }

        if (length < lengthSize)
            break;

        stream.setPosition(stream.getPosition() + length - lengthSize);
    }

    return std::nullopt;
}

} // namespace

std::optional<Size> readImageSize(juce::InputStream& stream)
{
    std::array<char, 4> bytes{};
    stream.read(bytes.data(), static_cast<int>(bytes.size()));
    const std::string_view signature(bytes.data(), bytes.size());

    if (signature == "\x89PNG")
        return readPngSize(stream);

    if (signature.starts_with("\xff\xd8\xff"))
        return readJpegSize(stream);

    if (signature == "GIF8")
        return readGifSize(stream);

    return std::nullopt;
}

bool isReasonableImageSize(Size pixels)
{
    return std::min(pixels.width, pixels.height) > 0 && std::max(pixels.width, pixels.height) <= PictureLimits::side
           && juce::int64{pixels.width} * pixels.height <= PictureLimits::pixels;
}

} // namespace ostrel
