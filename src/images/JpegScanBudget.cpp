#include "images/JpegScanBudget.h"

#include <bit>
#include <cstdio>

#include <jpeglib.h>

namespace ostrel
{
namespace
{
constexpr int numCoefficients = DCTSIZE2;

std::int64_t countBlocks(const jpeg_component_info& channel)
{
    return static_cast<std::int64_t>(channel.width_in_blocks) * channel.height_in_blocks;
}

std::int64_t countCoefficients(const jpeg_decompress_struct& jpeg)
{
    std::int64_t count = 0;
    for (int channel = 0; channel < jpeg.num_components; ++channel)
        count += countBlocks(jpeg.comp_info[channel]) * numCoefficients;
    return count;
}

/** The coefficients from `first` to `last` in zigzag order, one bit each. */
std::uint64_t makeBand(int first, int last)
{
    return (~std::uint64_t{0} >> (numCoefficients - 1 - last)) & (~std::uint64_t{0} << first);
}
} // namespace

bool JpegScanBudget::admits(const jpeg_decompress_struct& jpeg)
{
    if (jpeg.input_scan_number == scansSeen)
        return true;

    scansSeen = jpeg.input_scan_number;

    if (scansSeen > maxJpegScans)
        return false;

    // A sequential scan reads every coefficient, whatever its header says. A progressive one that refines (Ah, the bit
    // that the scans before ended at, is not 0) reads its band again; libjpeg has checked that the band is due for it.
    const auto isProgressive = jpeg.progressive_mode != 0;

    if (isProgressive && (jpeg.Ss < 0 || jpeg.Ss > jpeg.Se || jpeg.Se >= numCoefficients))
        return false;

    const auto band = isProgressive ? makeBand(jpeg.Ss, jpeg.Se) : ~std::uint64_t{0};
    const auto isRefinement = isProgressive && jpeg.Ah != 0;

    for (int index = 0; index < jpeg.comps_in_scan; ++index)
    {
        const auto& channel = *jpeg.cur_comp_info[index];

        if (channel.component_index < 0 || channel.component_index >= maxChannels)
            return false;

        auto& begun = coefficientsBegun[static_cast<size_t>(channel.component_index)];

        if (!isRefinement && (begun & band) != 0)
            return false;

        begun |= band;
        coefficientsRead += countBlocks(channel) * std::popcount(band);
    }

    return coefficientsRead <= maxJpegPasses * countCoefficients(jpeg);
}
} // namespace ostrel
