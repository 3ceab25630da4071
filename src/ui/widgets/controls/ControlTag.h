#pragma once

#include <cstdint>

namespace ostrel
{

/** Tells a view which of its controls reports. */
enum class ControlTag : std::int32_t
{
    /** A control on which no view dispatches. */
    none = -1,

    compensationMix = 7,
    balance = 8,
    compensationSettings = 21,
    showOnboarding = 29,

    privacySettingsLink = 45,
    privacyAllow = 46,
    privacyRefuse = 47,

    outputEQClose = 62,
    outputEQReset = 63,
    outputEQFirstBand = 64,
    outputEQLastBand = 70,

    roomEQSwitch = 72,
    roomEQClose = 73,
    roomEQReset = 74,
    roomEQFirstBand = 75,
    roomEQLastBand = 81
};

/** The tag `offset` places after `first`, as for the band buttons of an equaliser. */
constexpr ControlTag operator+(ControlTag first, int offset) noexcept
{
    return static_cast<ControlTag>(static_cast<int>(first) + offset);
}

/** How many places `tag` lies after `first`. */
constexpr int operator-(ControlTag tag, ControlTag first) noexcept
{
    return static_cast<int>(tag) - static_cast<int>(first);
}

} // namespace ostrel
