/*
 * Describes furniture shapes by a signed distance that is negative inside, and answers rays by
 * stepping along them as far as that distance allows. Rays are turned into the solid's own frame
 * and clipped to its bounds before the stepping starts, for hits and for soft shadows alike.
 * Distances along a ray carry over between the frames because the axes are perpendicular and of
 * unit length, which Frame::turned() preserves.
 */
#include "tools/factory/pictures/Solid.h"

namespace ostrel::tools
{
namespace
{

constexpr double touching = 5.0e-5;
constexpr int mostSteps = 96;

/** The distance to a box, given how far the point lies beyond each pair of its faces. */
inline double getBoxDistance(Vector3 beyond, double rounding)
{
    // Measures to a box shrunk by the rounding and then takes the rounding off again, which rounds
    // the edges without changing the overall size. With a rounding of 2, a point 3 beyond one face
    // and well within the others gives 5 - 2 = 3.
    const auto q = beyond + Vector3{rounding, rounding, rounding};
    const auto furthest = std::max({q.x, q.y, q.z});
    return (furthest < 0.0 ? furthest : length({std::max(q.x, 0.0), std::max(q.y, 0.0), std::max(q.z, 0.0)}))
           - rounding;
}

} // namespace

Frame Frame::turned(int axis, double degrees) const
{
    const auto first = (axis + 1) % 3, second = (axis + 2) % 3;
    const auto c = std::cos(toRadians(degrees)), s = std::sin(toRadians(degrees));
    // Both new axes are worked out from the old pair, hence the copy.
    auto result = *this;
    result.axes[first] = axes[first] * c + axes[second] * s;
    result.axes[second] = axes[second] * c - axes[first] * s;
    return result;
}

Solid::Solid(Shape shapeToUse, const Frame& frameToUse, double ringRadius, Vector3 size, double edge, Finish look)
    : frame(frameToUse), finish(look), shape(shapeToUse), halfSize(size * 0.5), radius(ringRadius), rounding(edge)
{
    // A ring is a band around a stretched circle. A radius of 100, a band of 10 and an extra
    // height of 40 reach 105 sideways and 125 upwards. An arch keeps the bounds of the full ring.
    halfBounds = shape == Shape::box ? halfSize : halfSize + Vector3{0.0, radius, radius + halfSize.y};
    boundingRadius = length(halfBounds);
}

Solid Solid::box(const Frame& frame, Vector3 size, double rounding, Finish finish)
{
    return {Shape::box, frame, 0.0, size, rounding, finish};
}

Solid Solid::ring(const Frame& frame, double radius, Vector3 size, double rounding, Finish finish)
{
    return {Shape::ring, frame, radius, size, rounding, finish};
}

Solid Solid::arch(const Frame& frame, double radius, Vector3 size, double rounding, Finish finish)
{
    return {Shape::arch, frame, radius, size, rounding, finish};
}

Solid Solid::disc(const Frame& frame, Vector3 size, double rounding, Finish finish)
{
    // At radius 0 the band's half width becomes the disc's radius. A disc 60 wide and 100 tall is
    // a circle of radius 30 stretched by 20 each way. The height must not be less than the width,
    // or the clamp in getLocalDistance() gets its limits in the wrong order.
    return ring(frame, 0.0, {size.x, size.y, size.z - size.y}, rounding, finish);
}

double Solid::getLocalDistance(Vector3 p) const
{
    if (shape == Shape::box)
        return getBoxDistance(Vector3{std::abs(p.x), std::abs(p.y), std::abs(p.z)} - halfSize, rounding);

    // Distance from a stretch of the z axis rather than from a point, which puts straight sides
    // between the two half circles. The third value cuts an arch off at z = 0, and is minus
    // infinity for a ring so that it never decides.
    const auto fromAxis = length({0.0, p.y, p.z - std::clamp(p.z, -halfSize.z, halfSize.z)});
    return getBoxDistance(
        {std::abs(p.x) - halfSize.x, std::abs(fromAxis - radius) - halfSize.y, shape == Shape::arch ? -p.z : -HUGE_VAL},
        rounding);
}

Vector3 Solid::getNormal(Vector3 point) const
{
    const auto local = frame.toLocal(point - frame.origin);
    Vector3 gradient;
    // The four corners of a tetrahedron add up to zero, so the distance itself cancels out and its
    // slope remains, for four evaluations instead of six. Where there is no slope, the frame's x
    // axis stands in.
    for (const Vector3 corner : {Vector3{1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {1, 1, 1}})
        gradient += corner * getLocalDistance(local + corner * touching);
    return dot(gradient, gradient) > 0.0 ? frame.toWorld(normalise(gradient)) : frame.axes[0];
}

Ray Solid::toLocal(const Ray& ray) const
{
    return {frame.toLocal(ray.origin - frame.origin), frame.toLocal(ray.direction)};
}

std::array<double, 2> Solid::clip(const Ray& ray, double limit, double margin) const
{
    auto from = 0.0, to = limit;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A tiny slope in place of zero keeps a ray parallel to a face from yielding infinity
        // times zero. An origin at -10, a direction of 1 and a half size of 2 give the stretch
        // from 8 to 12.
        const auto slope = 1.0 / (ray.direction[axis] == 0.0 ? 1.0e-12 : ray.direction[axis]);
        const auto middle = -ray.origin[axis] * slope, half = (halfBounds[axis] + margin) * std::abs(slope);
        from = std::max(from, middle - half);
        to = std::min(to, middle + half);
    }
    return {from, to};
}

// A ray that starts inside the solid is hit at once, at distance 0. One that has not arrived after
// mostSteps counts as a miss.
std::optional<double> Solid::intersect(const Ray& ray, double limit) const
{
    const auto local = toLocal(ray);
    auto [distance, end] = clip(local, limit, 0.0);
    for (int step = 0; step < mostSteps && distance <= end; ++step)
    {
        const auto gap = getLocalDistance(local.at(distance));
        if (gap < touching)
            return distance;
        distance += gap;
    }
    return {};
}

// Needs a softness above zero, since the gaps are divided by it, and a direction of unit length.
// The bounding sphere, widened by the penumbra, first rules out solids that are clear of the
// light.
double Solid::getTransmission(const Ray& towardsLight, double distance, double softness) const
{
    const auto toCentre = frame.origin - towardsLight.origin;
    const auto along = std::clamp(dot(toCentre, towardsLight.direction), 0.0, distance);
    const auto penumbra = softness * std::min(along + boundingRadius, distance);
    if (length(toCentre - towardsLight.direction * along) > boundingRadius + penumbra)
        return 1.0;

    // The narrowest gap, as an angle seen from the ray's origin, says how much of the light is hidden.
    const auto local = toLocal(towardsLight);
    auto [position, end] = clip(local, distance, penumbra);
    auto narrowest = 1.0;
    // Keeps the division below away from zero at the ray's origin.
    position = std::max(position, touching);
    for (int step = 0; step < mostSteps && position <= end && narrowest > -1.0; ++step)
    {
        const auto gap = getLocalDistance(local.at(position));
        // With a softness of 0.1, a gap of 0.05 at position 2 gives 0.25. At -1 the ray runs deep
        // enough inside to hide the whole light, and the search can stop.
        narrowest = std::min(narrowest, gap / (softness * position));
        // The size of the gap is used so that the march carries on into the solid and finds how
        // deep it goes. The second term keeps it from stalling at the surface.
        position += std::max(0.7 * std::abs(gap), 0.15 * softness * position);
    }
    return smoothStep(-1.0, 1.0, narrowest);
}

} // namespace ostrel::tools
