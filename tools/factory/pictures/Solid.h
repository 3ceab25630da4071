#pragma once

#include "tools/factory/pictures/Finish.h"

#include <array>
#include <optional>

namespace ostrel::tools
{

/** A place and an orientation, in which furniture is built from its own origin. */
struct Frame
{
    Vector3 origin;
    std::array<Vector3, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    /** Moved along its own axes. */
    Frame at(double x, double y, double z) const { return {origin + toWorld({x, y, z}), axes}; }

    /** Turned anticlockwise around one of its own axes. */
    Frame turned(int axis, double degrees) const;

    Vector3 toWorld(Vector3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    Vector3 toLocal(Vector3 v) const { return {dot(v, axes[0]), dot(v, axes[1]), dot(v, axes[2])}; }
};

struct Ray
{
    Vector3 origin, direction;

    Vector3 at(double distance) const { return origin + direction * distance; }
};

/** A shape with rounded edges, known by the distance to its surface. */
class Solid
{
public:
    /** All sizes are whole ones. */
    static Solid box(const Frame& frame, Vector3 size, double rounding, Finish finish);

    /** Around the frame's x axis. `size` is the depth along it, the width of the band, and how much taller than wide
        the ring is.
    */
    static Solid ring(const Frame& frame, double radius, Vector3 size, double rounding, Finish finish);

    /** The upper half of a ring. */
    static Solid arch(const Frame& frame, double radius, Vector3 size, double rounding, Finish finish);

    /** A ring without a hole; `size` is the depth, the width and the height. */
    static Solid disc(const Frame& frame, Vector3 size, double rounding, Finish finish);

    double getDistance(Vector3 point) const { return getLocalDistance(frame.toLocal(point - frame.origin)); }
    Vector3 getNormal(Vector3 point) const;

    /** How far along the ray it is hit, if before `limit`. */
    std::optional<double> intersect(const Ray& ray, double limit) const;

    /** The share of a light that passes it; `softness` is the light's size as an angle. */
    double getTransmission(const Ray& towardsLight, double distance, double softness) const;

    Frame frame;
    Finish finish;
    Vector3 halfBounds;
    double boundingRadius;

private:
    enum class Shape
    {
        box,
        ring,
        arch
    };

    Solid(Shape shape, const Frame& frame, double radius, Vector3 size, double rounding, Finish finish);

    double getLocalDistance(Vector3 point) const;
    Ray toLocal(const Ray& ray) const;

    /** The stretch of a local ray that lies within the widened bounds; it ends before it begins when there is none. */
    std::array<double, 2> clip(const Ray& ray, double limit, double margin) const;

    Shape shape;
    Vector3 halfSize;
    double radius, rounding;
};

} // namespace ostrel::tools
