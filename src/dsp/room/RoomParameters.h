#pragma once

#include <array>

namespace ostrel
{

/** What a playback system's description says about the way its room follows the ambience control. */
struct RoomParameters
{
    /** Reverberation time as captured, in seconds. Zero switches the ambience control off. */
    float T60 = 0.0f;

    /** Reverberation time at ambience 1, in percent of `T60`. */
    float T60target_perc = 100.0f;

    /** Level of the diffuse part at ambience 1. */
    float DIFgain_dB = 0.0f;

    /** The output level in dB is K0 f² + K1 f g + K2 f + K3 g² + K4 g + K5, where f is the reverberation time as a
        fraction of `T60` and g the linear gain of the diffuse part. */
    std::array<float, 6> LoudnessModel_params{};

    bool operator==(const RoomParameters&) const = default;
};

/** What one position of the ambience control makes of a room: its response becomes
    `loudnessGain * (direct + diffuseGain * diffuse) * exp(-decayRate * seconds)`. */
struct AmbienceShape
{
    /** The control runs from 0 (half the reverberation time, diffuse part 10 dB down) over 1 (as captured) to 2 (a
        quarter more, 4 dB up). Whatever the arguments, the results are finite and within sane bounds. */
    static AmbienceShape of(const RoomParameters& parameters, float ambience) noexcept;

    /** The reverberation time as a fraction of `T60`. */
    double decayFraction = 1.0;

    /** In nepers per second; negative where the room is to ring longer than captured. */
    double decayRate = 0.0;

    double diffuseGain = 1.0;
    double loudnessGain = 1.0;
};

} // namespace ostrel
