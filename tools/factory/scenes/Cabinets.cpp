/*
 * Builds loudspeakers for rendered scenes out of boxes, discs and rings. A table gives each kind
 * its size, finishes and drivers, and addCabinet turns one entry into solids in the caller's
 * scene: body, drivers, a small light, then the stand. Heights in the table count from the ears,
 * where the caller's frame lies, so only the stand has to know the floor, which is taken to be z =
 * 0.
 */
#include "tools/factory/scenes/Cabinets.h"

namespace ostrel::tools
{
namespace
{

constexpr Finish blackLacquer{0x2a2b2e, 0.5}, rubber{0x141415, 0.35}, steel{0x55575c, 0.7}, walnut{0x7a5236, 0.3};
constexpr Finish paleCone{0xd8d5cc, 0.1, Finish::Pattern::cone}, darkCone{0x4c4d52, 0.25, Finish::Pattern::cone};

struct Driver
{
    double height, diameter; ///< above the ears; a driver of less than 9 cm is a dome
    double sideways = 0.0;
};

struct Design
{
    // Depth, width and height, along the frame's x, y and z.
    Vector3 size;
    double topAboveEars;
    Finish body, cone;
    std::vector<Driver> drivers;
};

Design getDesign(Cabinet cabinet)
{
    switch (cabinet)
    {
        case Cabinet::nearField:
            return {{0.30, 0.24, 0.39}, 0.14, blackLacquer, paleCone, {{0.06, 0.08}, {-0.115, 0.185}}};
        case Cabinet::mainMonitor:
            return {{0.45, 0.56, 0.95}, 0.36, blackLacquer, darkCone, {{0.25, 0.085}, {0.08, 0.17}, {-0.29, 0.42}}};
        case Cabinet::floorStander:
            return {{0.40, 0.30, 1.33},
                    0.22,
                    walnut,
                    darkCone,
                    {{0.12, 0.08}, {-0.04, 0.17}, {-0.40, 0.23}, {-0.68, 0.23}}};
        case Cabinet::bookshelf:
            return {{0.20, 0.17, 0.28}, 0.1, {0xc9c6bf, 0.3}, darkCone, {{0.045, 0.06}, {-0.08, 0.13}}};
        case Cabinet::stack:
            return {{0.7, 1.1, 2.3},
                    0.65,
                    blackLacquer,
                    darkCone,
                    {{0.42, 0.26},
                     {0.0, 0.42, 0.26},
                     {0.0, 0.42, -0.26},
                     {-0.55, 0.48, 0.27},
                     {-0.55, 0.48, -0.27},
                     {-1.15, 0.48, 0.27},
                     {-1.15, 0.48, -0.27}}};
        // The column takes the return below the switch, so that every path gives a design.
        case Cabinet::column:
            break;
    }
    return {{0.22, 0.22, 1.05},
            0.55,
            blackLacquer,
            darkCone,
            {{0.42, 0.16}, {0.22, 0.16}, {0.02, 0.16}, {-0.18, 0.16}, {-0.38, 0.16}}};
}

void addDriver(Scene& scene, const Frame& frame, double diameter, const Finish& cone)
{
    const auto isDome = diameter < 0.09;
    const auto cap = diameter * (isDome ? 0.4 : 0.28);
    scene.add(Solid::ring(frame, 0.485 * diameter, {0.012, 0.05 * diameter, 0.0}, 0.001, steel));
    scene.add(Solid::disc(frame, {0.004, diameter, diameter}, 0.0, isDome ? darkCone : cone));
    // Rounding by half the edge makes this box a ball. Its centre is sunk by 0.2 of its size, so
    // 0.3 of it stands out: for a dome of 8 cm the ball measures 32 mm and shows 9.6 mm.
    scene.add(
        Solid::box(frame.at(-0.2 * cap, 0, 0), {cap, cap, cap}, cap / 2, isDome ? Finish{0xb4b6ba, 0.9} : rubber));
    if (!isDome)
        scene.add(
            Solid::ring(frame, 0.42 * diameter, {0.09 * diameter, 0.09 * diameter, 0.0}, 0.045 * diameter, rubber));
}

} // namespace

void addCabinet(Scene& scene, Cabinet cabinet, const Frame& frame)
{
    const auto [size, top, body, cone, drivers] = getDesign(cabinet);
    // The centre lies half a depth behind the baffle, which puts the front face at x = 0, where
    // the drivers sit. The near field model reaches from 0.14 m above the ears to 0.25 m below
    // them.
    scene.add(Solid::box(frame.at(-size.x / 2, 0, top - size.z / 2), size, 0.014, body));
    for (const auto& driver : drivers)
        addDriver(scene, frame.at(0, driver.sideways, driver.height), driver.diameter, cone);
    scene.add(Solid::box(frame.at(0, 0.38 * size.y, top - size.z + 0.025), {0.004, 0.014, 0.004}, 0.001,
                         Finish::glowing(0x96be0d, 3.0)));

    // What is left between the floor and the cabinet's underside: with the ears at 1.2 m, the near
    // field model needs 1.2 + 0.14 - 0.39 = 0.95 m.
    const auto standHeight = frame.origin.z + top - size.z;
    const auto foot = frame.at(-size.x / 2, 0, -frame.origin.z);
    const auto girth = size.y > 0.4 ? 0.8 * size.y : 0.07;
    scene.add(Solid::box(foot.at(0, 0, standHeight / 2), {girth, girth, standHeight}, 0.01, {0x1e1f21, 0.4}));
    scene.add(Solid::box(foot.at(0, 0, 0.012), {size.x + 0.06, size.y + 0.08, 0.024}, 0.008, {0x1e1f21, 0.4}));
}

} // namespace ostrel::tools
