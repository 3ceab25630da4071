/*
 * Turns away files too large in bytes or in announced pixels, then lets the first byte choose the
 * decoder.
 */
#include "images/ImageDecoder.h"

#include "images/GifDecoder.h"
#include "images/ImageHeader.h"
#include "images/JpegDecoder.h"
#include "images/PngDecoder.h"

namespace ostrel
{
juce::Image decodeImage(const juce::MemoryBlock& bytes)
{
    if (static_cast<std::int64_t>(bytes.getSize()) > PictureLimits::fileBytes)
        return {};

    // Reads `bytes` in place, without a copy.
    juce::MemoryInputStream stream(bytes, false);

    if (const auto size = readImageSize(stream); !size || !isReasonableImageSize(*size))
        return {};

    switch (bytes[0])
    {
        case '\x89':
            return decodePng(bytes);
        case 'G':
            return decodeGif(bytes);
        // Anything else whose size could be read is taken for a JPEG.
        default:
            return decodeJpeg(bytes);
    }
}
} // namespace ostrel
