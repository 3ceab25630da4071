/*
 * Finds what a ray meets and computes the colour that it sees there. Hit::find() gives the nearest
 * surface, survey() the costly shadows, ambient share and reflection, and shade() combines them
 * with the lamps' direct light and visible beams. Surveys can be blended with Surroundings::add()
 * before shading. Lamp i of a survey is cone i, so the order of the cones must not change after
 * construction. The scene is held by reference and its solids by pointer, so it must outlive this
 * object with its solids in place.
 */
#include "tools/factory/pictures/Lighting.h"

namespace ostrel::tools
{
namespace
{

constexpr Vector3 white{1.0, 1.0, 1.0};

/** The highlight of a glossy surface: a broad lobe and a narrow one. */
double getHighlight(double cosineToHalfway, double gloss)
{
    // Each lobe is 1 where the normal points exactly halfway between lamp and eye. There a gloss
    // of 1 yields 0.75 and a gloss of 0.5 yields 0.2, as the narrow lobe grows with the square of
    // the gloss.
    const auto lobe = [&](double sharpness) { return 1.0 / square(1.0 + sharpness * (1.0 - cosineToHalfway)); };
    return gloss * (0.05 * lobe(8.0) + 0.7 * gloss * lobe(90.0 * gloss));
}

} // namespace

Hit Hit::find(const Ray& ray, std::span<const Solid* const> candidates)
{
    Hit hit;
    for (const auto* solid : candidates)
    {
        // For a direction of unit length, the cross product's length is the distance from the
        // solid's origin to the ray's line, which spares most of the work for solids far off it.
        // The latest hit replaces the one before, so intersect() has to respect the distance it is
        // given.
        const auto offAxis = cross(solid->frame.origin - ray.origin, ray.direction);
        if (dot(offAxis, offAxis) < solid->boundingRadius * solid->boundingRadius)
            if (const auto distance = solid->intersect(ray, hit.distance))
                hit = {solid, *distance, ray.at(*distance), {}};
    }
    if (hit.solid != nullptr)
        hit.normal = hit.solid->getNormal(hit.point);
    return hit;
}

void Surroundings::add(const Surroundings& other, double weight)
{
    for (size_t i = 0; i < lampShares.size(); ++i)
        lampShares[i] += weight * other.lampShares[i];
    ambientShare += weight * other.ambientShare;
    reflection += other.reflection * weight;
}

Lighting::Lighting(const Scene& sceneToLight) : scene(sceneToLight)
{
    for (const auto& solid : scene.solids)
        solids.push_back(&solid);
    for (const auto& lamp : scene.lamps)
        cones.push_back({lamp, normalise(lamp.target - lamp.position), length(lamp.target - lamp.position),
                         std::cos(toRadians(lamp.spread)), std::tan(toRadians(lamp.spread))});
    // Only the first `mostShadows` cones have a share in Surroundings, so the lamps that cast
    // shadows must come first. Any soft lamps beyond that number light the scene without shadows.
    std::ranges::stable_partition(cones, [](const Cone& cone) { return cone.lamp.softness > 0.0; });
}

Surroundings Lighting::survey(const Ray& ray, const Hit& hit) const
{
    if (hit.solid == nullptr)
        return {};

    Surroundings result{{}, getAmbientShare(hit), hit.solid->finish.mirror > 0.0 ? getReflection(ray, hit) : Vector3{}};
    result.lampShares.fill(1.0);

    for (size_t i = 0; i < std::min(cones.size(), Scene::mostShadows); ++i)
    {
        const auto& lamp = cones[i].lamp;
        const auto distance = length(lamp.position - hit.point);
        // Starts a little above the surface, so that rounding does not put the origin inside the
        // solid.
        const Ray towardsLamp{hit.point + hit.normal * (0.01 * scene.cornerSize), normalise(lamp.position - hit.point)};
        // The share stays 1 in both cases. Outside the cone that does no harm, as shade() gives
        // such a lamp no light there.
        if (lamp.softness == 0.0 || -dot(towardsLamp.direction, cones[i].axis) < cones[i].edgeCosine)
            continue;

        // The darkest single shadow counts, not the product, so solids that overlap do not darken
        // a point twice. Glowing solids cast none, and neither does the solid that was hit.
        for (const auto* solid : solids) // stopping short keeps a lamp out of the shadow of what it hangs on
            if (solid != hit.solid && solid->finish.glow == 0.0 && result.lampShares[i] > 0.0)
                result.lampShares[i] =
                    std::min(result.lampShares[i], solid->getTransmission(towardsLamp, 0.7 * distance, lamp.softness));
    }
    return result;
}

double Lighting::getAmbientShare(const Hit& hit) const
{
    // Above open ground the nearest surface is as far away as one has risen; whatever is nearer takes light.
    constexpr std::array heights{0.08, 0.25, 0.55, 1.0};
    // Gaps are in corner sizes and start at their open-ground values. The highest probe is 1 above
    // the point, so a solid whose bounding sphere is 2 or more away cannot lower any of them and
    // is skipped.
    auto gaps = heights;
    for (const auto* solid : solids)
        if (length(solid->frame.origin - hit.point) < solid->boundingRadius + 2.0 * scene.cornerSize)
            for (size_t i = 0; i < heights.size(); ++i)
                gaps[i] = std::min(gaps[i], solid->getDistance(hit.point + hit.normal * (heights[i] * scene.cornerSize))
                                                / scene.cornerSize);

    // Each probe takes at most 0.2, even inside a solid where the gap is negative, so the share
    // ends between 0.2 and 1. A gap of 0.275 at height 0.55 takes 0.1.
    auto share = 1.0;
    for (size_t i = 0; i < heights.size(); ++i)
        share -= 0.2 * std::min(1.0, 1.0 - gaps[i] / heights[i]);
    return share;
}

Vector3 Lighting::getReflection(const Ray& ray, const Hit& hit) const
{
    constexpr auto roughness = 0.025;
    // The empty reflection ends the chain after one bounce: a mirror seen in a mirror adds no
    // further image.
    constexpr Surroundings unshadowed{{0.6, 0.6, 0.6, 0.6}, 0.8, {}};
    constexpr std::array<Vector3, 5> offsets{{{0, 0, 0}, {0, 0.4, 1}, {0, -0.4, -1}, {0, -0.2, 2}, {0, 0.2, -2}}};

    const auto mirrored = ray.direction - hit.normal * (2.0 * dot(ray.direction, hit.normal));
    Vector3 sum;
    for (const auto& offset : offsets)
    {
        const Ray reflected{hit.point + hit.normal * (0.01 * scene.cornerSize),
                            normalise(mirrored + offset * roughness)};
        const auto seen = Hit::find(reflected, solids);
        const auto colour = shade(reflected, seen, unshadowed, 2.0 * roughness);
        // Bright samples are held back so that one ray that meets a lamp does not leave a speck: a
        // colour whose parts sum to 9 counts a tenth. Distance dims the image further.
        sum += colour * (1.0 / ((1.0 + dot(colour, white)) * (1.0 + 0.1 * seen.distance / scene.cornerSize)));
    }
    return sum * (1.0 / offsets.size());
}

Vector3 Lighting::shade(const Ray& ray, const Hit& hit, const Surroundings& surroundings, double pixelAngle) const
{
    if (hit.solid == nullptr)
        return {};

    const auto& finish = hit.solid->finish;
    const auto& frame = hit.solid->frame;
    // A pixel covers more of a surface seen at a slant, so its size is divided by this cosine. The
    // floor of 0.3 limits the stretch to about 3.3 times.
    const auto facing = std::max(0.0, -dot(ray.direction, hit.normal));
    const auto pattern = finish.getShade(frame.toLocal(hit.point - frame.origin), frame.toLocal(hit.normal),
                                         hit.distance * pixelAngle / std::max(facing, 0.3));

    auto diffuse = scene.ambient * (surroundings.ambientShare * (0.8 + 0.2 * hit.normal.z));
    auto highlights =
        scene.ambient * (0.5 * finish.gloss * square(1.0 - facing) * (1.0 - facing) * surroundings.ambientShare);
    for (size_t i = 0; i < cones.size(); ++i)
    {
        const auto& cone = cones[i];
        const auto distance = length(cone.lamp.position - hit.point);
        const auto towardsLamp = (cone.lamp.position - hit.point) * (1.0 / distance);
        const auto incidence = dot(towardsLamp, hit.normal), alignment = -dot(towardsLamp, cone.axis);
        if (incidence <= 0.0 || alignment <= cone.edgeCosine)
            continue;

        // The falloff is 1 at the lamp's target, about 0.29 at twice that distance and no more
        // than 5 right at the lamp, where a plain inverse square would have no bound.
        const auto fall = 1.25 / (0.25 + distance * distance / (cone.reach * cone.reach));
        const auto share = i < Scene::mostShadows ? surroundings.lampShares[i] : 1.0;
        const auto light = cone.lamp.colour
                           * (incidence * fall * share * smoothStep(cone.edgeCosine, 1.0, alignment)
                              * (0.5 + 0.5 * surroundings.ambientShare));
        diffuse += light;
        if (finish.gloss > 0.0)
            highlights += light * getHighlight(dot(hit.normal, normalise(towardsLamp - ray.direction)), finish.gloss);
    }

    // Highlights keep the light's colour, while diffuse light and glow take the surface's. The
    // pattern scales all three, but neither the reflection nor the beams, which lie in front of
    // the surface.
    return (fromSrgb(finish.colour) * (diffuse + white * finish.glow) + highlights) * pattern
           + surroundings.reflection * finish.mirror + getBeams(ray, hit.distance);
}

Vector3 Lighting::getBeams(const Ray& ray, double distance) const
{
    Vector3 sum;
    for (const auto& cone : cones)
    {
        if (cone.lamp.beam == 0.0)
            continue;

        // Judged where the ray passes nearest to the cone's axis.
        const auto offset = cone.lamp.position - ray.origin;
        const auto slant = dot(ray.direction, cone.axis);
        const auto nearest = (dot(offset, ray.direction) - slant * dot(offset, cone.axis)) / (1.0 - slant * slant);
        const auto fromLamp = ray.at(nearest) - cone.lamp.position;
        const auto along = dot(fromLamp, cone.axis);
        if (along <= 0.0)
            continue;

        // The visible core is narrower than the lit cone, and the constant keeps the radius above
        // 0 at the lamp.
        const auto radius = 0.05 + 0.6 * along * cone.edgeTangent;
        const auto across = length(cross(fromLamp, cone.axis)) / radius;
        // The beam fades as a bell curve across and with distance along the axis. The last factor
        // lets a surface cut it softly: half remains when the surface is just where the ray passes
        // nearest to the axis.
        sum += cone.lamp.colour
               * (cone.lamp.beam * std::exp(-across * across) / (0.3 + along)
                  * smoothStep(-2.0 * radius, 2.0 * radius, distance - nearest));
    }
    return sum;
}

} // namespace ostrel::tools
