#pragma once

#include <juce_core/juce_core.h>

#include <compare>
#include <cstdint>

namespace ostrel
{
/** A software version of three or four numbers, of which a greater one is newer. */
struct VersionNumber
{
    VersionNumber() = default;

    /** Reads "2.0.2" or "2.0.2.7", keeping the low 8 bits of each part. Any other number of parts gives zeros. */
    explicit VersionNumber(const juce::String& text);

    /** "major.minor.patch", without the build. */
    juce::String toString() const;

    auto operator<=>(const VersionNumber&) const = default;

    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t patch = 0;
    std::uint8_t build = 0;

    /** The four parts in one word, the major one highest. */
    std::uint32_t packed = 0;
};
} // namespace ostrel
