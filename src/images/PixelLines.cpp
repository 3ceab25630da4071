/*
 * Gives the decoders a picture to fill and writes their samples into it. The picture starts
 * uncleared, so a decoder has to set every pixel before it hands the picture on.
 */
#include "images/PixelLines.h"

#include "images/ImageHeader.h"

namespace ostrel
{
juce::Image allocatePicture(juce::Image::PixelFormat format, unsigned int width, unsigned int height)
{
    // Compared while still unsigned: a width above the range of int could turn negative in the
    // casts below.
    if (std::max(width, height) > static_cast<unsigned int>(PictureLimits::side))
        return {};

    const MultiResImage::Size size{static_cast<int>(width), static_cast<int>(height)};
    return isReasonableImageSize(size) ? juce::Image(format, size.width, size.height, false) : juce::Image();
}

void setPixels(const juce::Image::BitmapData& pixels, int y, const juce::uint8* source, int numChannels, int first,
               int step, int count)
{
    count = count < 0 ? pixels.width : count;
    auto* destination = pixels.getPixelPointer(first, y);
    const auto stride = pixels.pixelStride * step;

    for (int i = 0; i < count; ++i, source += numChannels, destination += stride)
    {
        juce::PixelARGB pixel(numChannels == 4 ? source[3] : juce::uint8{0xff}, source[0], source[1], source[2]);
        pixel.premultiply();

        // Any format but ARGB is written as RGB, so a single-channel picture must not come here.
        if (pixels.pixelFormat == juce::Image::ARGB)
            reinterpret_cast<juce::PixelARGB*>(destination)->set(pixel);
        else
            reinterpret_cast<juce::PixelRGB*>(destination)->set(pixel);
    }
}
} // namespace ostrel
