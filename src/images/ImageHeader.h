#pragma once

#include "images/MultiResImage.h"

#include <optional>

namespace ostrel
{

/** The size in pixels that a PNG, JPEG or GIF stream announces, found without decoding it; none for other data. */
std::optional<MultiResImage::Size> readImageSize(juce::InputStream& stream);

/** False for a size that no picture of ours has: a few bytes of header can ask for gigabytes of pixels. */
bool isReasonableImageSize(MultiResImage::Size pixels);

} // namespace ostrel
