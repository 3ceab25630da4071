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
    synchronise = 11,
    settings = 12,
    openSignIn = 13,
    signIn = 14,
    signOut = 15,
    previewAction = 16,
    editOutputEQ = 19,
    editRoomEQ = 20,
    compensationSettings = 21,
    headTracking = 22,
    realTimeEngine = 23,
    thirdOrder = 24,
    fifthOrder = 25,
    spacesDirection = 26,
    headphonesDirection = 27,

    showOnboarding = 29,
    checkForUpdates = 30,
    zeroLatency = 31,
    sendUsageData = 32,
    deleteContent = 33,
    confirmDeleteContent = 34,

    newsLink = 36,
    binauralProfileHelp = 37,
    supportLink = 38,
    accountLink = 39,
    privacyLink = 40,
    onlineGuideLink = 41,

    privacySettingsLink = 45,
    privacyAllow = 46,
    privacyRefuse = 47,

    playbackSystem = 48,
    roomAmbience = 49,
    compensation = 50,
    binauralProfile = 51,
    spacesFilter = 52,
    spacesOrder = 53,
    headphonesFilter = 54,
    headphonesOrder = 55,

    outputEQClose = 62,
    outputEQReset = 63,
    outputEQFirstBand = 64,
    outputEQLastBand = 70,

    roomEQSwitch = 72,
    roomEQClose = 73,
    roomEQReset = 74,
    roomEQFirstBand = 75,
    roomEQLastBand = 81,

    settingsClose = 84,
    settingsFirstPage = 85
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
