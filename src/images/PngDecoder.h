#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** Decodes a PNG from outside as libpng's full reader gives it, with an alpha channel: each sample's high byte, in the
    file's own colour space, with no gamma applied, as the framework's reader and browsers show it. Null if it is
    damaged, ends before its last row or its end chunk, is of absurd size, or has more chunks than a file of its size
    needs (PictureLimits::segments). Any thread.

    What it reads and holds is bounded by the picture: it keeps the chunks that the pixels need and skips the rest
    unread but for their checksums, inflates no more than one row past the last, and writes each row into the picture as
    it comes. libpng's simplified reader would inflate the whole stream, however much of it follows the rows, keep
   copies of every text chunk, hold a second copy of the pixels, and take 16-bit samples for linear light.
*/
juce::Image decodePng(const juce::MemoryBlock& bytes);
} // namespace ostrel
