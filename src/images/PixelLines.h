#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{
/** A picture, not cleared, of the size that a decoder read, or null for a size that isReasonableImageSize refuses. The
    decoders ask again, since a reader may not find in the header what readImageSize found. Any thread. */
juce::Image allocatePicture(juce::Image::PixelFormat format, unsigned int width, unsigned int height);

/** Sets `count` pixels of row `y`, from column `first` and every `step` columns on, from red, green, blue and, with
   four channels, alpha, premultiplied as setPixelColour does, without its look at the format for each pixel. */
void setPixels(const juce::Image::BitmapData& pixels, int y, const juce::uint8* source, int numChannels, int first = 0,
               int step = 1, int count = -1);
} // namespace ostrel
