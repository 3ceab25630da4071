#pragma once

#include "tools/factory/pictures/Scene.h"

#include <span>

namespace ostrel::tools
{

/** Where a ray meets the scene; `solid` is null when it meets nothing. */
struct Hit
{
    static Hit find(const Ray& ray, std::span<const Solid* const> candidates);

    const Solid* solid = nullptr;
    double distance = HUGE_VAL;
    Vector3 point, normal;
};

/** What the rest of the scene does to a point. It is dear to find, but changes slowly along a surface. */
struct Surroundings
{
    void add(const Surroundings& other, double weight);

    std::array<double, Scene::mostShadows> lampShares{};
    double ambientShare = 0.0;
    Vector3 reflection;
};

/** The light that leaves the scene's surfaces. */
class Lighting
{
public:
    explicit Lighting(const Scene& scene);

    Surroundings survey(const Ray& ray, const Hit& hit) const;

    /** The colour seen along the ray. `pixelAngle` blurs the patterns. */
    Vector3 shade(const Ray& ray, const Hit& hit, const Surroundings& surroundings, double pixelAngle) const;

private:
    struct Cone
    {
        Lamp lamp;
        Vector3 axis;
        double reach, edgeCosine, edgeTangent;
    };

    double getAmbientShare(const Hit& hit) const;
    Vector3 getReflection(const Ray& ray, const Hit& hit) const;
    Vector3 getBeams(const Ray& ray, double distance) const;

    const Scene& scene;
    std::vector<const Solid*> solids;
    std::vector<Cone> cones;
};

} // namespace ostrel::tools
