#pragma once

#include "tools/factory/pictures/Lighting.h"

namespace ostrel::tools
{

/** Sees a scene through its camera. Shadows and reflections are surveyed on a coarse grid and spread from there over
    the pixels of the same surface, and each tile of the picture tests only the solids that reach into it.
*/
class RayCaster
{
public:
    RayCaster(const Scene& scene, int width, int height);

    /** The pixels, row by row. */
    std::vector<Vector3> render() const;

private:
    struct Probe
    {
        Hit hit;
        Surroundings surroundings;
    };

    struct Sample
    {
        Hit hit;
        Vector3 colour;
    };

    void sortIntoTiles(const Solid& solid);
    Ray getRay(double x, double y) const;
    Hit cast(double x, double y) const;
    Sample sample(double x, double y) const;
    Surroundings getSurroundings(double x, double y, const Hit& hit) const;

    const Scene& scene;
    Lighting lighting;
    int width, height, tileColumns, probeColumns;
    double pixelAngle;
    std::vector<std::vector<const Solid*>> tiles;
    std::vector<Probe> probes;
};

} // namespace ostrel::tools
