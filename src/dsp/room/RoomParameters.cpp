#include "dsp/room/RoomParameters.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

/** A `T60` up to this is none at all. */
constexpr double noT60 = 0.0001;

// Descriptions come from outside. These bounds lie far beyond any real room.
constexpr double minT60 = 0.05;
constexpr double minDecayFraction = 0.05, maxDecayFraction = 4.0;
constexpr double minGainDb = -100.0, maxGainDb = 24.0;

double finiteOr(double value, double fallback) noexcept
{
    return std::isfinite(value) ? value : fallback;
}

double toGain(double decibels) noexcept
{
    return std::pow(10.0, decibels / 20.0);
}

/** The rate at which an amplitude falls by 60 dB in so many seconds. */
double toDecayRate(double reverberationTime) noexcept
{
    return std::log(1000.0) / reverberationTime;
}

} // namespace

AmbienceShape AmbienceShape::of(const RoomParameters& parameters, float ambience) noexcept
{
    const auto t60 = finiteOr(parameters.T60, 0.0);
    const auto target = finiteOr(parameters.T60target_perc, 100.0) / 100.0;
    const auto hasDecay = t60 > noT60;
    const auto offset = hasDecay ? std::clamp(finiteOr(ambience, 1.0), 0.0, 2.0) - 1.0 : 0.0;

    AmbienceShape shape;

    if (hasDecay)
    {
        const auto fraction = (target > 0.0 ? target : 1.0) * (1.0 + offset * (offset < 0.0 ? 0.5 : 0.25));
        const auto captured = std::max(t60, minT60);
        shape.decayFraction = std::clamp(fraction, minDecayFraction, maxDecayFraction);
        shape.decayRate = toDecayRate(shape.decayFraction * captured) - toDecayRate(captured);
    }
    else
    {
        shape.decayFraction = std::clamp(target, 0.0, maxDecayFraction);
    }

    const auto wantedDiffuseDb = finiteOr(parameters.DIFgain_dB, 0.0) + offset * (offset < 0.0 ? 10.0 : 4.0);
    const auto diffuseDb = std::clamp(wantedDiffuseDb, minGainDb, maxGainDb);
    shape.diffuseGain = toGain(diffuseDb);

    const auto& k = parameters.LoudnessModel_params;
    const auto f = shape.decayFraction, g = shape.diffuseGain;
    const auto loudnessDb = k[0] * f * f + k[1] * f * g + k[2] * f + k[3] * g * g + k[4] * g + k[5];

    // The diffuse part passes both gains, so they share the headroom.
    const auto headroomDb = maxGainDb - std::max(0.0, diffuseDb);
    shape.loudnessGain = toGain(std::clamp(finiteOr(loudnessDb, 0.0), minGainDb, headroomDb));
    return shape;
}

} // namespace ostrel
