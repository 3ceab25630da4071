#pragma once

#include <array>
#include <cstdint>

struct jpeg_decompress_struct;

namespace ostrel
{
/** The most scans that a JPEG from outside may have. Progressive encoders write 6 for grey, 10 for YCbCr, 14 for RGB
    and 18 for CMYK; a sequential file has one scan for all channels or one for each. Each scan walks all the blocks of
    its channels, however few coefficients it holds.
*/
inline constexpr int maxJpegScans = 32;

/** The most coefficients that the scans of a JPEG from outside may read, as a multiple of the coefficients that its
    picture has. A sequential file reads each once. A progressive one reads a coefficient in its first scan and again in
    a scan for each bit that the first scan left out: libjpeg's progression comes to about 2.7 times, and any file whose
    first scans leave out at most 3 bits, as encoders that search for the smallest progression write, to 4 at most. A
    decode so costs at most about twice what libjpeg's progression of the same picture costs.
*/
inline constexpr int maxJpegPasses = 4;

/** Follows the scans of one JPEG as libjpeg reads them, and refuses the first one that goes past what an encoder
   writes: a scan past maxJpegScans, one that reads again what an earlier scan read in full, or one that takes the
   coefficients read past maxJpegPasses times the picture's. libjpeg warns of other scans that are out of order. The
   decoder's thread.
*/
class JpegScanBudget
{
public:
    /** Call at each call of libjpeg's progress monitor, which comes before each row of a scan is read. False from the
        start of a scan that is refused, so that the decode can end before it reads the scan's data. */
    bool admits(const jpeg_decompress_struct& jpeg);

private:
    /** As many as libjpeg's MAX_COMPONENTS. */
    static constexpr int maxChannels = 10;

    int scansSeen = 0;
    std::int64_t coefficientsRead = 0;
    /** For each channel, a bit for each coefficient, in zigzag order, that a first scan has read. */
    std::array<std::uint64_t, maxChannels> coefficientsBegun{};
};
} // namespace ostrel
