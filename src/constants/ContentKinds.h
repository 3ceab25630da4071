#pragma once

namespace ostrel
{
/** The kinds of content. Download results and the processing mode carry these values. */
enum class eDCType
{
    None = 0,
    Spaces = 1,
    PlaybackSystem = 2,
    Headphones = 3,
    Compensations = 4,
    CompensationsBundle = 5,
    BinauralProfiles = 6,
    News = 7,
    Settings = 8,
    Ads = 9
};
} // namespace ostrel
