#pragma once

#include "constants/ContentKinds.h"

#include <juce_core/juce_core.h>

namespace ostrel
{

/** How the download of one package ended. */
struct DownloadResult
{
    juce::int64 id = 0;
    eDCType type{};
    bool success = false;         ///< It arrived whole with status 200 and is installed.
    bool bundleInstalled = false; ///< It was a compensation bundle, and newer than the stored one.
    int statusCode = 0;           ///< The HTTP status; 0 if the server never answered.
    juce::File installedPath;     ///< The item's folder, or the compensations'; empty if nothing was installed.
};

} // namespace ostrel
