/*
 * Encodes an image in memory as a PNG of 8 bits a channel, choosing colour values that survive
 * being premultiplied again. Rows are built one at a time: each pixel is read as premultiplied
 * ARGB, its colours are swapped for straight ones from a table made at first use, and the row goes
 * to libpng, which hands its output to a callback that appends to the stream. An error inside
 * libpng calls another callback that jumps back into `writePng`, and the caller then gets an empty
 * block.
 */
#include "images/drawing/PictureEncoding.h"

#include <array>
#include <csetjmp>

#include <png.h>

namespace ostrel
{
namespace
{
/** The unpremultiplied value that the framework's reader multiplies by `alpha` into `premultiplied`. */
juce::uint8 findStraightValue(juce::uint8 premultiplied, juce::uint8 alpha)
{
    // Runs the framework's own premultiplication, with the value in the red channel, so that a
    // candidate is tested by the arithmetic that it must survive.
    const auto readerMakes = [alpha](int straight)
    {
        juce::PixelARGB pixel(alpha, static_cast<juce::uint8>(straight), 0, 0);
        pixel.premultiply();
        return pixel.getRed();
    };

    // Division rounded to the nearest: 50 at alpha 100 gives (12750 + 50) / 100 = 128. Alpha must
    // not be zero. The neighbours are tried next, nearest first, since rounding may differ from
    // the reader's.
    const int guess = (premultiplied * 255 + alpha / 2) / alpha;

    for (const int candidate : {guess, guess - 1, guess + 1, guess - 2, guess + 2})
        if (candidate >= 0 && candidate <= 255 && readerMakes(candidate) == premultiplied)
            return static_cast<juce::uint8>(candidate);

    // Reached when no candidate works, as for a value above its alpha, which no properly
    // premultiplied pixel holds: 200 at alpha 100 guesses 510, cut to 255.
    return static_cast<juce::uint8>(juce::jlimit(0, 255, guess));
}

/** findStraightValue for every alpha and value, at [alpha * 256 + premultiplied], worked out once: a translucent
    picture of a megapixel would otherwise take it three million times. */
const std::array<juce::uint8, 256 * 256>& getStraightValues()
{
    static const auto table = []
    {
        // The row for alpha 0 keeps its zeros, which avoids a division by zero and writes fully
        // transparent pixels as black.
        std::array<juce::uint8, 256 * 256> values{};
        for (int alpha = 1; alpha < 256; ++alpha)
            for (int value = 0; value < 256; ++value)
                values[static_cast<size_t>(alpha * 256 + value)] =
                    findStraightValue(static_cast<juce::uint8>(value), static_cast<juce::uint8>(alpha));
        return values;
    }();
    return table;
}

// Expects ARGB or RGB pixels, as `encodeExactPng` turns single-channel pictures away; an RGB pixel
// comes out with alpha 255.
juce::PixelARGB readPremultiplied(const juce::Image::BitmapData& pixels, int x, int y)
{
    const auto* source = pixels.getPixelPointer(x, y);
    juce::PixelARGB pixel;

    if (pixels.pixelFormat == juce::Image::ARGB)
        pixel.set(*reinterpret_cast<const juce::PixelARGB*>(source));
    else
        pixel.set(*reinterpret_cast<const juce::PixelRGB*>(source));

    return pixel;
}

void appendToStream(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<juce::MemoryOutputStream*>(png_get_io_ptr(png))->write(data, size);
}

// libpng requires that an error handler does not return, so this jumps to the `setjmp` in
// `writePng`, which then yields 1 and skips the writing.
void failWrite(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

/** libpng leaves by a long jump when it fails, so whatever has a destructor is made before the jump is set. */
bool writePng(const juce::Image& picture, bool withAlpha, std::vector<png_byte>& row, juce::MemoryOutputStream& result)
{
    auto* png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failWrite, nullptr);
    auto* info = png != nullptr ? png_create_info_struct(png) : nullptr;

    // A failed first call leaves `info` null as well, so one check covers both.
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }

    const juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::readOnly);
    const auto& straightValues = getStraightValues();
    // Changed after the last libpng call inside the jump's block, so that it is still untouched,
    // and its value defined, if a jump happens.
    bool written = false;

    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_set_write_fn(png, &result, appendToStream, nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                     withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);

        for (int y = 0; y < pixels.height; ++y)
        {
            auto* out = row.data();

            for (int x = 0; x < pixels.width; ++x)
            {
                // The framework keeps pixels premultiplied by alpha, which its reader does again to what it reads.
                const auto pixel = readPremultiplied(pixels, x, y);
                const auto alpha = pixel.getAlpha();

                for (const auto value : {pixel.getRed(), pixel.getGreen(), pixel.getBlue()})
                    *out++ = alpha == 255 ? value : straightValues[static_cast<size_t>(alpha * 256 + value)];

                if (withAlpha)
                    *out++ = alpha;
            }

            png_write_row(png, row.data());
        }

        png_write_end(png, nullptr);
        written = true;
    }

    // Reached after success and after a jump alike, so both structs are freed either way.
    png_destroy_write_struct(&png, &info);
    return written;
}
} // namespace

juce::MemoryBlock encodeExactPng(const juce::Image& picture, bool withAlpha)
{
    // Four bytes a pixel suffice for both layouts; without alpha, three of them are used.
    std::vector<png_byte> row(static_cast<size_t>(picture.getWidth()) * 4);
    juce::MemoryOutputStream result;

    if (picture.getFormat() == juce::Image::SingleChannel || !writePng(picture, withAlpha, row, result))
        return {};

    return result.getMemoryBlock();
}
} // namespace ostrel
