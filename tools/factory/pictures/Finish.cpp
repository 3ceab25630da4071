#include "tools/factory/pictures/Finish.h"

#include <array>
#include <cstdint>

namespace ostrel::tools
{
namespace
{

/** Smooth noise from 0 to 1 with features of size 1. */
double getNoise(double u, double v)
{
    const auto left = std::floor(u), below = std::floor(v);
    const auto across = smoothStep(0.0, 1.0, u - left);
    return std::lerp(std::lerp(hashCell(left, below), hashCell(left + 1, below), across),
                     std::lerp(hashCell(left, below + 1), hashCell(left + 1, below + 1), across),
                     smoothStep(0.0, 1.0, v - below));
}

/** How much of a pixel lies in one of the joints that repeat with a period. */
double getJoint(double position, double period, double width, double blur)
{
    const auto covered = [&](double x)
    { return std::floor(x / period) * width + std::min(x - period * std::floor(x / period), width); };
    return (covered(position + blur) - covered(position)) / blur;
}

/** Boards or stones of a size in staggered rows, each with a tint of its own. */
double getCourses(double along, double across, Vector3 lengthWidthAndJoint, double blur)
{
    const auto [pieceLength, width, joint] = lengthWidthAndJoint;
    const auto row = std::floor((across + blur / 2) / width);
    along += pieceLength * hashCell(row, -1.0);
    const auto joints = std::max(getJoint(across, width, joint, blur), getJoint(along, pieceLength, joint, blur));
    return (0.82 + 0.36 * hashCell(row, std::floor((along + blur / 2) / pieceLength))) * (1.0 - 0.6 * joints);
}

} // namespace

Vector3 fromSrgb(unsigned rgb)
{
    static const auto linear = []
    {
        std::array<double, 256> table{};
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = std::pow(static_cast<double>(i) / 255.0, displayGamma);
        return table;
    }();
    return {linear[(rgb >> 16) & 0xff], linear[(rgb >> 8) & 0xff], linear[rgb & 0xff]};
}

double hashCell(double column, double row)
{
    auto bits = static_cast<std::uint32_t>(static_cast<int>(column)) * 0x9e3779b1u
                + static_cast<std::uint32_t>(static_cast<int>(row)) * 0x7f4a7c15u;
    for (int round = 0; round < 2; ++round)
        bits = (bits ^ (bits >> 15)) * 0x2c1b3c6du;
    return static_cast<double>(bits >> 8) / (1 << 24);
}

double Finish::getShade(Vector3 local, Vector3 localNormal, double blur) const
{
    // Across and up on an upright face; to the left and to the front on a level one.
    const auto isLevel = std::abs(localNormal.z) > 0.7;
    const auto u = std::abs(localNormal.y) > 0.7 ? local.x : local.y, v = isLevel ? local.x : local.z;

    switch (pattern)
    {
        case Pattern::none:
            break;
        case Pattern::planks:
            return getCourses(v, u, {1.7, 0.15, 0.004}, blur) * (0.85 + 0.3 * getNoise(u * 55.0, v * 2.0));
        case Pattern::slats:
            return (0.8 + 0.4 * getNoise(std::floor(u / 0.06), v * 0.7))
                   * (1.0 - 0.93 * getJoint(u, 0.06, 0.022, blur));
        case Pattern::masonry:
            return getCourses(u, v, {0.9, 0.42, 0.018}, blur) * (0.85 + 0.3 * getNoise(u * 4.0, v * 4.0));
        case Pattern::cloth:
            return 0.9 + 0.2 * getNoise(u * 130.0, v * 130.0);
        case Pattern::perforated:
            return 1.0 - 0.95 * getJoint(u + v, 0.004, 0.0028, blur) * getJoint(u - v, 0.004, 0.0028, blur);
        case Pattern::cone: // a hollow faces the light from above with its lower half
            return 0.75 - 0.55 * local.z / std::max(std::hypot(local.y, local.z), blur);
    }
    return 1.0;
}

} // namespace ostrel::tools
