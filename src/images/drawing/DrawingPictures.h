#pragma once

#include "images/drawing/DrawingModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace ostrel
{
/** The picture of a "data:" link of a PNG or JPEG in base64, the only ones that the framework's parser shows, decoded
    by the project's decoder; null for any other link, for a damaged picture, and for one whose pixels are more than
    `pixelsLeft`, which then becomes -1; else the pixels that it declares are taken from them. Any thread. */
juce::Image decodePictureLink(const juce::String& link, std::int64_t& pixelsLeft);

/** Puts each picture of the model into its place in the drawing parsed from what `writeDrawing` wrote, as the
    framework's parser would have put it there: a picture of the framework's own, of the pixels to which the parser
    scales it, or fewer where the whole drawing filling `view`, in pixels, needs fewer, under the transform that the
    parser would have given it. Any thread, before the drawing is shown. */
void placePictures(juce::Drawable& drawing, const DrawingModel& model, juce::Rectangle<float> view);
} // namespace ostrel
