#pragma once

#include "images/MultiResImage.h"

#include <cstdint>
#include <optional>

namespace ostrel
{

/** The largest picture from outside that is decoded at all; a larger one is refused before any of it is read. */
struct PictureLimits
{
    /** Pixels along either side. */
    static constexpr int side = 16384;

    /** Pixels in all. */
    static constexpr std::int64_t pixels = std::int64_t{64} * 1024 * 1024;
};

/** The size in pixels that a PNG, JPEG or GIF stream announces, found without decoding it; none for other data. */
std::optional<MultiResImage::Size> readImageSize(juce::InputStream& stream);

/** False for a size that no picture of ours has: a few bytes of header can ask for gigabytes of pixels. */
bool isReasonableImageSize(MultiResImage::Size pixels);

} // namespace ostrel
