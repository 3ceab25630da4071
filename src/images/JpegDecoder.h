#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** Decodes a Huffman-coded JPEG from outside, in RGB. Null if it is damaged, if libjpeg warns of anything that the
    pixels depend on, if its scans go past what an encoder writes (see JpegScanBudget), if it has more marker segments
    than a file of its size needs (PictureLimits::segments), or if it is arithmetic-coded,
    which no common encoder writes and which costs ten times the decoding of the same picture in Huffman codes. Any
    thread.

    With Huffman codes each coefficient of a scan costs at most one code and its bits, so the budget of scans bounds the
    work by the picture's size, whatever the file holds.
*/
juce::Image decodeJpeg(const juce::MemoryBlock& bytes);
} // namespace ostrel
