#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** Decodes a PNG, JPEG or GIF picture from outside. Null if it is none, is damaged, is of absurd size, or is a JPEG
    whose scans go past what an encoder writes (see JpegScanBudget), which would let a small file take minutes. Any
    thread.

    The framework's readers will not do here: with the system's libpng a damaged file aborts the process, and its error
    handler for libjpeg returns into a decoder that has given up.
*/
juce::Image decodeImage(const juce::MemoryBlock& bytes);
} // namespace ostrel
