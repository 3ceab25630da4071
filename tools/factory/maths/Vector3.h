#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel::tools
{

/** A point or a direction: x to the front, y to the left, z up, in metres. Also a linear red, green and blue. */
struct Vector3
{
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
};

// clang-format off
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vector3 operator*(Vector3 a, double b) { return {a.x * b, a.y * b, a.z * b}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vector3 mix(Vector3 a, Vector3 b, double share) { return a + (b - a) * share; }
constexpr double square(double x) { return x * x; }
constexpr double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }
inline double length(Vector3 a) { return std::sqrt(dot(a, a)); }
inline Vector3 normalise(Vector3 a) { return a * (1.0 / length(a)); }
// clang-format on

/** The unit vector at an azimuth (positive to the left) and an elevation, both in degrees. */
inline Vector3 toDirection(double azimuth, double elevation)
{
    const auto a = toRadians(azimuth), e = toRadians(elevation);
    return {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
}

/** Goes from 0 at `from` to 1 at `to` without a corner at either end. */
constexpr double smoothStep(double from, double to, double x)
{
    const auto t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace ostrel::tools
