#pragma once

#include "images/drawing/DrawingModel.h"

#include <memory>

namespace ostrel
{
/** The drawing that the framework's SVG parser reads from a model of ours: definitions first, so that the parser's
    search for each of them ends soon, then what the model draws, each element under our name for its kind and with
    only the attributes that the model holds. A picture is an empty group named after its place, which
    `placePictures` fills once the drawing has been parsed. Any thread. */
std::unique_ptr<juce::XmlElement> writeDrawing(const DrawingModel& model);

/** Path data that the parser reads into exactly this path: each step absolute, each number exact. */
juce::String writePath(const juce::Path& path);

/** The characters that `writePath` writes for the path, counted without writing them. */
size_t measurePath(const juce::Path& path);

/** A "preserveAspectRatio" that the parser reads into these flags. */
juce::String writePlacement(int flags);
} // namespace ostrel
