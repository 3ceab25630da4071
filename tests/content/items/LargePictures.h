#pragma once

#include <juce_core/juce_core.h>

// Pictures of any size, written a row at a time, so that one at the limits costs the test a row of memory and not its
// pixels. Each file is what libpng or libjpeg writes.
namespace ostrel::test
{
enum class PictureFill
{
    /** One colour: a few hundred kilobytes for the largest picture, as cheap a file as its pixels are dear. */
    flat,
    /** Noise over the whole range in every channel, which no encoder can shrink: the costliest to decode. */
    noise
};

enum class PictureFormat
{
    png,
    baselineJpeg,
    progressiveJpeg
};

/** Writes an opaque picture of `width` by `height` in `rgb` (with noise, its seed), at full quality. False if the file
    could not be written. */
bool writeLargePicture(const juce::File& file, PictureFormat format, int width, int height, PictureFill fill,
                       juce::uint32 rgb = 0x808080);
} // namespace ostrel::test
