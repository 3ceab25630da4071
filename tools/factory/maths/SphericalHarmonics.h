#pragma once

#include "tools/factory/maths/Vector3.h"

#include <vector>

namespace ostrel::tools
{

/** The two orders that the renderer offers. */
inline constexpr int lowOrder = 3, highOrder = 5;

constexpr size_t getChannelCount(int order)
{
    return static_cast<size_t>(order + 1) * static_cast<size_t>(order + 1);
}

/** The order that a channel belongs to. */
inline int getOrderOfChannel(size_t channel)
{
    return static_cast<int>(std::sqrt(static_cast<double>(channel)));
}

/** Whether a channel changes its sign when left and right are exchanged. */
inline bool isLateralChannel(size_t channel)
{
    const auto order = getOrderOfChannel(channel);
    return static_cast<int>(channel) < order * (order + 1);
}

/** The real spherical harmonics of a unit vector up to `highOrder`: ACN order, SN3D scale, no Condon-Shortley sign. */
std::vector<double> getSphericalHarmonics(Vector3 direction);

} // namespace ostrel::tools
