#pragma once

#include "images/MultiResImage.h"

#include <optional>

namespace ostrel
{

/** True for an existing regular file that ends in ".png", ".svg", ".jpg" or ".jpeg", in any case. */
bool isSupportedImageFile(const juce::File& file);

/** The size in pixels that a bitmap file announces; none if it is no bitmap, or a JPEG whose frame lies beyond its
    first 4 MB. */
std::optional<MultiResImage::Size> readImageSize(const juce::File& file);

/** Null if the file is missing, no regular file, damaged or of absurd size. What it names is looked at as it is
    opened: a pipe is never waited on. */
juce::Image loadImageFile(const juce::File& file);

/** Moves Name.jpg to Name2x.jpg, for the scale 2.0, dropping any "@"; on success `file` is the moved file. */
bool renameWithScaleSuffix(juce::File& file, float scale);

/** Writes `image`, which is drawn for `scale`, at scale 1.0 to `file`, in the format of the file's extension. */
bool writeBaseScaleCopy(const juce::Image& image, float scale, const juce::File& file);

/** The backend's pictures are drawn for the scale 2.0: makes Name2x.jpg of Name.jpg and leaves a copy of half the size
    under the file's own name. A picture that comes with its scales stays as it is. False if it does not decode. */
bool splitIntoScales(const juce::File& file);

} // namespace ostrel
