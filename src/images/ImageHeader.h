#pragma once

#include "images/MultiResImage.h"

#include <cstdint>
#include <optional>

namespace ostrel
{

/** The largest picture from outside that is decoded at all; a larger one is refused before any of it is read. Content
    pictures are at most 2192 x 1292 pixels; the limits leave room above that, and keep the costliest picture that
    each reader admits within about a third of a second and its pixels' memory. */
struct PictureLimits
{
    /** Pixels along either side. */
    static constexpr int side = 4096;

    /** Pixels in all: 2560 x 1440. */
    static constexpr std::int64_t pixels = std::int64_t{2560} * 1440;

    /** Bytes of a file: a 16-bit PNG of noise at the largest size takes 30 MB. */
    static constexpr std::int64_t fileBytes = std::int64_t{48} * 1024 * 1024;

    /** Chunks of a PNG or marker segments of a JPEG in a file of `bytes`: a thousand, and one more for each 512 bytes.
        Encoders write a few dozen, and data chunks of 8 KB or more; the readers spend some 50 ns on each, even an
        empty one, so that a file of nothing else would hold the thread for half a second. */
    static constexpr std::int64_t segments(std::int64_t bytes) { return 1024 + bytes / 512; }
};

/** The size in pixels that a PNG, JPEG or GIF stream announces, found without decoding it; none for other data. */
std::optional<MultiResImage::Size> readImageSize(juce::InputStream& stream);

/** False for a size that no picture of ours has: a few bytes of header can ask for gigabytes of pixels. */
bool isReasonableImageSize(MultiResImage::Size pixels);

} // namespace ostrel
