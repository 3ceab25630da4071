#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** A PNG of the picture that the framework's reader turns back into the same premultiplied pixels, bit for bit, and
    quickly: lightly compressed, since it lives only until a drawing has been parsed. Without alpha, the reader makes an
    RGB picture of it. Empty for a picture of one channel, or if libpng fails. Any thread.

    The framework's own writer divides each pixel by its alpha, which its reader's multiplication does not always undo.
*/
juce::MemoryBlock encodeExactPng(const juce::Image& picture, bool withAlpha);
} // namespace ostrel
