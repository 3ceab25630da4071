#pragma once

#include <cmath>
#include <vector>

namespace ostrel::tools
{

/** The frequency response of a loudspeaker or of headphones, as a few broad strokes. */
struct Voicing
{
    enum class Shape
    {
        lowShelf,
        bell,
        highShelf
    };

    struct Stroke
    {
        Shape shape;
        double hz, decibels;
        double octaves = 1.0; ///< a bell's width at half its height; the width of a shelf's slope
    };

    double lowCutHz = 0.0; ///< 12 dB per octave below this
    std::vector<Stroke> strokes;

    /** The level in dB. */
    double operator()(double hz) const
    {
        auto level = -10.0 * std::log10(1.0 + std::pow(lowCutHz / hz, 4.0));
        for (const auto& stroke : strokes)
        {
            const auto distance = 2.0 * std::log2(hz / stroke.hz) / stroke.octaves;
            const auto rise = 0.5 + 0.5 * std::tanh(distance);
            level += stroke.decibels
                     * (stroke.shape == Shape::bell        ? std::exp2(-distance * distance)
                        : stroke.shape == Shape::highShelf ? rise
                                                           : 1.0 - rise);
        }
        return level;
    }
};

} // namespace ostrel::tools
