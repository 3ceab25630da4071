#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** Decodes a PNG, JPEG or GIF picture from outside. Null if it is none, is damaged, is larger than PictureLimits in
    pixels or in bytes, or is refused by the reader of its kind (decodePng, decodeJpeg, decodeGif). What a decode reads,
    computes and holds is bounded by the picture's size, whatever the file holds. Any thread.

    The framework's readers will not do here: with the system's libpng a damaged file aborts the process, and its error
    handler for libjpeg returns into a decoder that has given up.
*/
juce::Image decodeImage(const juce::MemoryBlock& bytes);
} // namespace ostrel
