#include "images/ImageDecoder.h"

#include "images/GifDecoder.h"
#include "images/ImageHeader.h"
#include "images/JpegScanBudget.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <jerror.h>

namespace ostrel
{
namespace
{
/** Null for an absurd size. The decoders ask again, since they may not read a header as we did. */
juce::Image allocate(juce::Image::PixelFormat format, unsigned int width, unsigned int height)
{
    const MultiResImage::Size size{static_cast<int>(width), static_cast<int>(height)};
    return isReasonableImageSize(size) ? juce::Image(format, size.width, size.height, false) : juce::Image();
}

/** Sets one line from red, green, blue and, with four channels, alpha, premultiplied as setPixelColour does, without
    its look at the format for each pixel. */
void setLine(const juce::Image::BitmapData& pixels, int y, const juce::uint8* source, int numChannels)
{
    auto* destination = pixels.getLinePointer(y);

    for (int x = 0; x < pixels.width; ++x, source += numChannels, destination += pixels.pixelStride)
    {
        juce::PixelARGB pixel(numChannels == 4 ? source[3] : juce::uint8{0xff}, source[0], source[1], source[2]);
        pixel.premultiply();

        if (pixels.pixelFormat == juce::Image::ARGB)
            reinterpret_cast<juce::PixelARGB*>(destination)->set(pixel);
        else
            reinterpret_cast<juce::PixelRGB*>(destination)->set(pixel);
    }
}

juce::Image decodePng(const juce::MemoryBlock& bytes)
{
    constexpr int numChannels = 4;
    png_image png{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> release(&png, png_image_free);

    if (png_image_begin_read_from_memory(&png, bytes.getData(), bytes.getSize()) == 0)
        return {};

    png.format = PNG_FORMAT_RGBA;
    auto image = allocate(juce::Image::ARGB, png.width, png.height);
    const auto lineSize = static_cast<size_t>(image.getWidth()) * numChannels;
    std::vector<juce::uint8> lines(lineSize * image.getHeight());

    if (image.isNull() || png_image_finish_read(&png, nullptr, lines.data(), 0, nullptr) == 0)
        return {};

    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < pixels.height; ++y)
        setLine(pixels, y, &lines[y * lineSize], numChannels);

    return image;
}

/** libjpeg leaves by a long jump when it fails, so whatever has a destructor is a member. */
class JpegDecoder
{
public:
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg); }

    juce::Image decode(const juce::MemoryBlock& bytes)
    {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        errors.error_exit = giveUp;
        errors.emit_message = giveUpOnDamage;
        progress.progress_monitor = giveUpPastBudget;

        if (setjmp(onFailure) != 0)
            return {};

        jpeg_create_decompress(&jpeg);
        jpeg.progress = &progress;
        jpeg_mem_src(&jpeg, static_cast<const unsigned char*>(bytes.getData()), bytes.getSize());
        jpeg_read_header(&jpeg, TRUE);
        image = allocate(juce::Image::RGB, jpeg.image_width, jpeg.image_height);

        if (image.isValid())
            readLines();

        return image;
    }

private:
    static void giveUp(j_common_ptr common)
    {
        std::longjmp(static_cast<JpegDecoder*>(common->client_data)->onFailure, 1);
    }

    /** libjpeg goes on after a warning with what it guesses. A file cut short, damaged data and a scan that repeats or
        leaves out a step of the progression, which no encoder writes and each of which costs another pass, end the
        decode. So does any warning that libjpeg may add. Those of data that the pixels do not depend on do not: an
        unknown version of the header or of the colour transform, a broken colour profile, and scan parameters that a
        sequential file ignores. A level of 0 and above is a trace, not a warning. */
    static void giveUpOnDamage(j_common_ptr common, int level)
    {
        constexpr std::array harmless{JWRN_JFIF_MAJOR, JWRN_ADOBE_XFORM, JWRN_BOGUS_ICC, JWRN_NOT_SEQUENTIAL};

        if (level < 0 && std::ranges::find(harmless, common->err->msg_code) == harmless.end())
            giveUp(common);
    }

    /** Called before each row of each scan is read, so that a scan past the budget is never read. A scan that repeats
        one of full precision, or that refines the coefficients further than encoders do, warns of nothing. */
    static void giveUpPastBudget(j_common_ptr common)
    {
        auto* decoder = static_cast<JpegDecoder*>(common->client_data);

        if (!decoder->scans.admits(decoder->jpeg))
            giveUp(common);
    }

    void readLines()
    {
        constexpr int numChannels = 3;
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        line.resize(static_cast<size_t>(image.getWidth()) * numChannels);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            auto* destination = line.data();
            jpeg_read_scanlines(&jpeg, &destination, 1);
            setLine({image, juce::Image::BitmapData::writeOnly}, y, destination, numChannels);
        }
    }

    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    JpegScanBudget scans;
    std::jmp_buf onFailure{};
    juce::Image image;
    std::vector<juce::uint8> line;
};
} // namespace

juce::Image decodeImage(const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream stream(bytes, false);

    if (const auto size = readImageSize(stream); !size || !isReasonableImageSize(*size))
        return {};

    stream.setPosition(0);

    switch (bytes[0])
    {
        case '\x89':
            return decodePng(bytes);
        case 'G':
            return decodeGif(bytes);
        default:
            return JpegDecoder().decode(bytes);
    }
}
} // namespace ostrel
