#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <string>

// PNGs and GIFs as encoders write them and as hostile senders do, and the pixels that netpbm's readers find in them.
namespace ostrel::test
{
/** The colour types of a PNG's header. */
enum class PngColours
{
    grey = 0,
    colour = 2,
    palette = 3,
    greyAndAlpha = 4,
    colourAndAlpha = 6
};

struct PngStyle
{
    int width = 24, height = 16;
    PngColours colours = PngColours::colourAndAlpha;
    int bitDepth = 8;
    bool interlaced = false;
    /** A tRNS chunk: for a palette, an alpha for each entry; for grey or colour, the sample of the first pixel. */
    bool transparency = false;
    /** Random samples, each row filtered by Paeth's predictor, which makes the costliest picture to decode; else a
        gradient, as a drawing is. */
    bool noise = false;
};

/** A PNG as libpng's encoder writes it. */
std::string writePng(const PngStyle& style);

/** A PNG of `width` by `height` pixels whose zlib stream goes on with zeros after its rows, to about `fileBytes` in
   all; each byte of the file past the rows inflates to about 160 zeros. The stream and its checksum are valid. */
std::string writePngWithZerosAfterRows(int width, int height, std::size_t fileBytes);

/** The PNG with a chunk of `type` and `data`, its CRC right, put after the header. */
std::string withChunkAfterHeader(std::string png, const std::string& type, const std::string& data);

/** The PNG with empty chunks of a kind that no reader knows put after its header, until it has about `fileBytes`. */
std::string withEmptyChunks(std::string png, std::size_t fileBytes);

/** A GIF of `width` by `height` pixels of random colours from a table of 256, each a code of its own, with a clear code
    every 254 codes so that the codes stay 9 bits long, as encoders that do not compress write it. */
std::string writeGif(int width, int height, bool interlaced = false);

/** The same for a first frame that covers `frame` of a canvas (a logical screen) of the size of `canvas`. */
std::string writeGifFrame(juce::Rectangle<int> canvas, juce::Rectangle<int> frame, bool interlaced = false);

/** A GIF of one pixel whose data are about `dataBytes` of clear codes, which make no pixel. */
std::string writeGifOfClearCodes(std::size_t dataBytes);

/** The pixels that netpbm's `pngtopnm`, or `giftopnm` for a GIF, reads from the file, as 8-bit samples: the high byte
    of a 16-bit sample, a sample of fewer bits scaled to the full range; with their alpha if the file has transparency.
    Null if the program fails. */
juce::Image readWithNetpbm(const std::string& bytes);
} // namespace ostrel::test
