#pragma once

#include "content/download/StopCheck.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace ostrel
{
/** The most that a package may be, packed or unpacked: many times the largest room. */
inline constexpr juce::int64 maxPackageBytes = 1024 * 1024 * 1024;

/** Unpacks a zip archive from outside into `folder`, in order, and returns the first folder at its top level.

    None if there is no such folder, if an entry is damaged, is a symbolic link or would lie outside `folder`, if there
    is too much of it, or when stopped. What was unpacked until then stays for the caller to delete.
*/
std::optional<juce::File> unpackArchive(const juce::File& archive, const juce::File& folder,
                                        const StopCheck& shouldStop);
} // namespace ostrel
