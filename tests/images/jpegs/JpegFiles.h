#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

// JPEGs as libjpeg's compressor writes them, taken apart into their segments to be put together otherwise.
namespace ostrel::test
{
/** The scans that a file is written in, as an encoder chooses them. */
enum class JpegScript
{
    /** One scan of all channels. */
    baseline,
    /** libjpeg's own progression: 10 scans for colour, 6 for grey. */
    progressive
};

enum class JpegChannels
{
    colour,
    grey
};

enum class JpegDetail
{
    /** Waves of a few blocks' length in each channel and noise of a tenth of the range on top, at quality 90: about a
        megabyte for the largest picture that content has, as a photograph. */
    photo,
    /** Noise over the whole range at quality 100, so that every coefficient holds data: the costliest to decode. */
    noise
};

struct JpegStyle
{
    JpegChannels channels = JpegChannels::colour;
    JpegDetail detail = JpegDetail::photo;
    /** Every channel at full resolution, which makes each scan of a colour cost the most, rather than the colour at
        half in each direction. */
    bool fullResolution = false;
    /** Arithmetic coding in place of Huffman's. */
    bool arithmetic = false;
};

/** One scan: the channels in it, from 0, and the band of coefficients from `first` to `last` in zigzag order; a first
    scan of the band leaves out the lowest `lowBit` bits, and one that refines it reads bit `lowBit` = `highBit` - 1. */
struct JpegScan
{
    std::vector<int> channels;
    int first = 0, last = 63, highBit = 0, lowBit = 0;
};

/** A picture of `width` by `height` pixels with detail in every block, so that every scan holds data. */
std::string writeJpeg(int width, int height, JpegScript script, JpegStyle style = {});

/** The same picture in the scans given, all of them progressive or all sequential (each of a whole band, 0 to 63). */
std::string writeJpeg(int width, int height, const std::vector<JpegScan>& scans, JpegStyle style = {});

/** A progression in which each coefficient of each channel is read `steps` times: by a first scan that leaves out
    `steps` - 1 bits and by a scan for each of those. The DC of all channels comes first, a scan for each step, and then
    each channel's AC, its bands split so that there are `numScans` scans, at least (1 + channels) x steps. */
std::vector<JpegScan> makeProgression(JpegChannels channels, int steps, int numScans);

/** The file in its parts: the start marker, each marker segment, each scan from its header to the end of its data, and
    the end marker. Joined, they are the file again. */
std::vector<std::string> splitJpeg(const std::string& jpeg);

/** True for a part of splitJpeg's that is a scan. */
bool isScan(const std::string& segment);

/** The file with its scan number `scan` from 0, or from the end if negative, written `times` more times after it. */
std::string repeatScan(const std::string& jpeg, int scan, int times);

/** The pixels as libjpeg gives them with its own settings, which ignore every warning; null if it fails. */
juce::Image decodeWithLibjpeg(const std::string& jpeg);
} // namespace ostrel::test
