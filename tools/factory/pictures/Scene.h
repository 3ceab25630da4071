#pragma once

#include "tools/factory/pictures/Solid.h"

#include <vector>

namespace ostrel::tools
{

struct Lamp
{
    Vector3 position, target;
    Vector3 colour;        ///< as it arrives at the target
    double spread = 60.0;  ///< degrees from the axis to the edge of the cone
    double softness = 0.0; ///< its size as an angle in radians; at 0 it casts no shadows
    double beam = 0.0;     ///< how much the cone shows in the air
};

/** Everything that a picture shows. */
struct Scene
{
    /** No more lamps than this cast shadows. */
    static constexpr size_t mostShadows = 4;

    void add(const Solid& solid) { solids.push_back(solid); }

    std::vector<Solid> solids;
    std::vector<Lamp> lamps;
    Vector3 ambient;
    double cornerSize = 0.35; ///< how far from another surface the ambient light begins to fail

    Frame camera; ///< looks along its x axis

    /** The least that is seen, as tangents of the half angles; a picture of another shape shows more on one axis. */
    double halfWidth = 0.8, halfHeight = 0.0;

    /** Shifts the view upwards, as a tangent, so that a level camera can keep upright lines upright. */
    double rise = 0.0;
};

} // namespace ostrel::tools
