#pragma once

#include "constants/VersionNumber.h"

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The version of the software that the backend offers. It need not be newer than the running one. */
struct SoftwareUpdateDescription
{
    VersionNumber version;
    juce::String link; ///< An http or https address, or empty.
    juce::String description;
};

} // namespace ostrel
