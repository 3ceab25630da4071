#pragma once

#include "tools/factory/maths/Vector3.h"

namespace ostrel::tools
{

inline constexpr double displayGamma = 2.2;

/** A colour written as 0xRRGGBB, in linear light. */
Vector3 fromSrgb(unsigned rgb);

/** A number from 0 to 1 that looks random and depends on two whole numbers alone. */
double hashCell(double column, double row);

/** How a surface looks. */
struct Finish
{
    enum class Pattern
    {
        none,
        planks,
        slats,
        masonry,
        cloth,
        perforated,
        cone
    };

    unsigned colour = 0;
    double gloss = 0.0; ///< 0 to 1
    Pattern pattern = Pattern::none;
    double mirror = 0.0; ///< how much of the scene it reflects
    double glow = 0.0;   ///< light of its own, in its colour

    static constexpr Finish glowing(unsigned colour, double glow) { return {.colour = colour, .glow = glow}; }

    /** What the pattern makes of the colour at a point of a solid. `blur` is a pixel's size there. */
    double getShade(Vector3 local, Vector3 localNormal, double blur) const;
};

} // namespace ostrel::tools
