#pragma once

#include <compare>
#include <cstdint>

namespace ostrel
{

/** A space, heard over one of its playback systems with one binaural profile. Profile 0 is the default one. */
struct RoomSelection
{
    std::int64_t spaceId = 0;
    std::int64_t profileId = 0;
    std::int64_t playbackSystemId = 0;

    auto operator<=>(const RoomSelection&) const = default;
};

} // namespace ostrel
