#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** Decodes the first picture of a GIF file from outside, at the size of that picture; with a transparent colour it
    has an alpha channel. Null if it is damaged before the picture's data or of absurd size; data that end early or
    break off leave the rest of the picture clear. Any thread.

    It reads the codes where they lie and writes each pixel into the picture as it comes, and it stops after twice as
    many codes as the picture has pixels: clear codes make none, so data of nothing else would otherwise be read to
    their end.

    The framework's decoder believes the file: it takes code sizes, colour indices and dictionary chains as they come,
    and writes outside its tables and the picture.
*/
juce::Image decodeGif(const juce::MemoryBlock& bytes);
} // namespace ostrel
