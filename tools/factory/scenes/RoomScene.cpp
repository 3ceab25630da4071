/*
 * Turns a simulated room and its pair of loudspeakers into a scene as seen from just behind the
 * listener. makeRoomScene sets the camera, places the cabinets and lets a Furnisher build one of
 * five interiors from plain solids and lamps. Each interior starts with the shell and ends with
 * the light from above, with helpers for boxes, lamps and the console in between. Walls and stage
 * follow the room and the loudspeakers, whereas much of the furniture has fixed sizes and
 * distances, so a new room of unusual proportions needs a look at what collides.
 */
#include "tools/factory/scenes/RoomScene.h"

namespace ostrel::tools
{
namespace
{

using enum Finish::Pattern;

constexpr Finish blackMetal{0x1c1d1f, 0.4};
constexpr unsigned warmLight = 0xffdcb4, coolLight = 0xd2e0ff;

/** Places furniture in a room, in metres from the foot of the front wall's middle: x is negative, y is to the left. */
class Furnisher
{
public:
    // The room counts x from its rear wall and the furniture from the front wall, hence the
    // subtraction of the depth: in a room 6 m long, a listener at x = 2.4 gets seat = -3.6. The
    // scene is held by reference and must outlive the furnisher.
    Furnisher(Scene& sceneToFill, const Room& room, const Loudspeakers& loudspeakers, unsigned accentColour)
        : scene(sceneToFill), front{{room.size.x, room.size.y / 2, 0.0}}, depth(room.size.x), side(room.size.y / 2),
          height(room.size.z), seat(loudspeakers.listener.x - depth), baffles(loudspeakers.getPosition(0).x - depth),
          accent(accentColour)
    {}

    void furnishControlRoom()
    {
        constexpr Finish absorber{0x4a4e55, 0.0, cloth};
        addShell({0x33353a}, {0x33353a}, {0x54402f, 0.25, planks, 0.3}, {0x232427});
        box({-0.04, 0, 0.5 * height}, {0.08, 1.1 * side, height}, 0.0, {0x8d6a48, 0.15, slats});
        for (const auto sign : {-1.0, 1.0})
        {
            // The widths across the front wall are shares of half the room's width, so they stay
            // in order at any size. With side = 2 the slats end at 1.1, this line of light is at
            // 1.12 and the absorber covers 1.19 to 1.63.
            box({-0.05, sign * (0.55 * side + 0.02), 0.5 * height}, {0.01, 0.008, height}, 0.0,
                Finish::glowing(accent, 1.0));
            box({-0.06, sign * 0.705 * side, 1.45}, {0.12, 0.22 * side, 1.9}, 0.025, absorber);
            scene.add(Solid::box(front.at(-0.1, sign * (side - 0.1), height / 2).turned(2, 45), {0.45, 0.45, height},
                                 0.02, absorber));
            for (const auto x : {-0.95, -1.75, -2.55})
                box({x, sign * (side - 0.05), 1.45}, {0.68, 0.1, 1.9}, 0.025, absorber);
            washWall({0, sign * 0.28 * side, 0}, {-1, 0, 0}, warmLight, 1.5);
            washWall({-0.12, sign * 0.705 * side, 0}, {-1, 0, 0}, coolLight, 0.8);
            washWall({-1.35, sign * (side - 0.1), 0}, {0, -sign, 0}, warmLight, 0.9);
        }
        addConsole(1.5);
        lightFromAbove(0.9);
    }

    void furnishMasteringRoom()
    {
        constexpr Finish oak{0x94704a, 0.15, slats};
        addShell({0x2b3138}, oak, {0x4e3a2b, 0.3, planks, 0.4}, {0x1f2124});
        // The wells are centred on the wall's surface, so half of each is buried in it. Column 3
        // gives 9 % 7 = 2, a box 0.3 m deep that stands out by 0.15 m. The colour brightens with
        // the depth; as the remainder is 4 at most, it adds no more than 0x10 to a channel and
        // cannot carry into the next.
        for (int column = -7; column <= 7; ++column) // a diffuser whose wells follow the quadratic residues of 7
            box({0, 0.17 * column, 1.65}, {0.1 + 0.1 * (column * column % 7), 0.155, 1.7}, 0.004,
                {0x4c5662u + 0x040404u * (column * column % 7), 0.15});
        box({-0.03, 0, 0.03}, {0.02, 2 * side, 0.014}, 0.0, Finish::glowing(accent, 1.5));
        for (const auto sign : {-1.0, 1.0})
        {
            lamp({-0.45, sign * 0.75 * side, 0.05}, {0, sign * 0.75 * side, 1.2}, accent, 1.6, 70);
            washWall({-0.15, sign * 0.65, 0}, {-1, 0, 0}, coolLight, 1.1);
            for (const auto x : {-0.9, -2.3})
                washWall({x, sign * side, 0}, {0, -sign, 0}, warmLight, 1.2);
        }
        box({seat + 1.3, 0, 0.005}, {2.6, 2.0, 0.02}, 0.008, {0x3b4048, 0.0, cloth});
        addConsole(1.1);
        lightFromAbove(0.9);
    }

    void furnishLivingRoom()
    {
        constexpr Finish paint{0x77726a}, teak{0x7d5434, 0.25}, linen{0x5c6660, 0.0, cloth};
        addShell({0x4b5a5c}, paint, {0x8a6644, 0.25, planks, 0.25}, paint);
        box({-0.25, 0, 0.38}, {0.42, 1.4, 0.4}, 0.012, teak);
        for (const auto y : {-0.455, 0.0, 0.455})
            box({-0.46, y, 0.38}, {0.02, 0.44, 0.34}, 0.004, {0x976a44, 0.2, slats});
        for (const auto y : {-0.6, 0.6})
            box({-0.4, y, 0.09}, {0.035, 0.035, 0.2}, 0.01, blackMetal);
        box({-0.27, 0.3, 0.635}, {0.3, 0.42, 0.1}, 0.006, {0x9c9ea2, 0.6});
        box({-0.42, 0.3, 0.64}, {0.006, 0.16, 0.03}, 0.002, Finish::glowing(accent, 0.9));
        // The centre stays at 0.68 while the height starts from 0.2, so the lower end lies at the
        // cabinet's top, 0.58, or sinks into it. Nothing floats, provided that hashCell gives no
        // negative values.
        for (int i = 0; i < 7; ++i)
            box({-0.25, -0.3 - 0.04 * i, 0.68}, {0.16, 0.036, 0.2 + 0.12 * hashCell(i, 1)}, 0.003,
                {std::array{0xa8583cu, 0xc9bfa8u, 0x3f5560u}[i % 3]});

        // The picture is a stack of thin layers whose faces lie 35, 40, 42 and 44 mm off the wall.
        // Each has to stand out a little from the one before, or it would be hidden or share its
        // surface.
        box({-0.015, 0, 1.58}, {0.04, 1.14, 0.8}, 0.004, blackMetal);
        box({-0.02, 0, 1.58}, {0.04, 1.1, 0.76}, 0.0, {0xb9ae98});
        scene.add(Solid::disc(front.at(-0.04, -0.17, 1.64), {0.004, 0.36, 0.36}, 0.0, {0xb5623a}));
        box({-0.04, 0, 1.42}, {0.008, 0.94, 0.28}, 0.0, {0x35474c});

        const Vector3 shade{-0.4, side - 0.4, 1.55};
        scene.add(Solid::disc(front.at(shade.x, shade.y, shade.z).turned(1, 90), {0.3, 0.34, 0.34}, 0.01,
                              Finish::glowing(accent, 1.3)));
        box({shade.x, shade.y, 0.7}, {0.022, 0.022, 1.4}, 0.01, blackMetal);
        // One lamp shines up and one down, as from a shade that is open at both ends.
        for (const auto towards : {-1.0, 1.0})
            lamp(shade, shade + Vector3{0.1, 0.1, 0.7 * towards}, accent, 1.5, 75);

        box({-1.1, -side, 1.45}, {1.1, 0.02, 1.4}, 0.0, Finish::glowing(0x54719c, 0.8));
        for (const auto x : {-0.55, -1.1, -1.65})
            box({x, -side, 1.45}, {0.05, 0.08, 1.45}, 0.004, blackMetal);
        for (const auto z : {0.74, 2.16})
            box({-1.1, -side, z}, {1.15, 0.08, 0.05}, 0.004, blackMetal);
        // The glowing pane is only what the camera sees of the window; this lamp adds a directed
        // bluish light from just inside it.
        lamp({-1.1, 0.1 - side, 1.7}, {-0.8, 0, 0.4}, 0x9dbbf0, 0.35, 80);

        box({seat + 0.6, 0, 0.005}, {2.0, 2.4, 0.02}, 0.008, {0x77736b, 0.0, cloth});
        box({seat - 0.1, 0, 0.27}, {0.85, 1.9, 0.3}, 0.06, linen);
        for (const auto sign : {-1.0, 1.0})
            box({seat - 0.42, sign * 0.45, 0.5}, {0.22, 0.89, 0.5}, 0.08, linen);
        washWall({0, 0, 0}, {-1, 0, 0}, warmLight, 0.8);
        lightFromAbove(0.55);
    }

    void furnishClub()
    {
        constexpr Finish brick{0x4a3b38, 0.0, masonry}, shell{0x8c2f3a, 0.6};
        addShell(brick, brick, {0x38383c, 0.4, none, 0.7}, {0x161618});
        // A larger x is nearer to the front wall, so the stage ends 0.1 m behind the baffles. The
        // loudspeakers stand 30 degrees to either side, about 1.15 times their forward distance
        // apart; 0.95 times that distance keeps the stage between them.
        const auto edge = baffles + 0.1, stageWidth = 0.95 * (baffles - seat);
        // The edge is negative, so -edge is the depth: an edge at -3.9 gives a box 3.9 m deep,
        // centred at -1.95, that starts at the wall.
        box({edge / 2, 0, 0.3}, {-edge, stageWidth, 0.6}, 0.02, {0x3a3330, 0.3, planks});
        box({edge, 0, 0.57}, {0.02, stageWidth - 0.1, 0.02}, 0.0, Finish::glowing(accent, 2.0));
        // The folds are 0.3 m wide but only 0.27 m apart, and this overlap closes the curtain.
        for (int fold = -13; fold <= 13; ++fold)
            box({-0.1, 0.27 * fold, height / 2}, {0.3, 0.3, height}, 0.14, {0x54506a});

        // The stage's top is at 0.6, and the lowest point of this drum is at 0.92 - 0.31 = 0.61.
        // The rest of the kit is placed in heights above the floor too, so a change to the stage
        // has to move it all.
        scene.add(Solid::disc(front.at(-1.5, 0, 0.92), {0.45, 0.62, 0.62}, 0.02, shell));
        scene.add(Solid::disc(front.at(-1.73, 0, 0.92), {0.02, 0.54, 0.54}, 0.0, {0xb8b4aa}));
        for (const auto sign : {-1.0, 1.0})
        {
            scene.add(Solid::disc(front.at(-1.45, sign * 0.2, 1.38).turned(1, 70), {0.2, 0.3, 0.3}, 0.015, shell));
            scene.add(Solid::disc(front.at(-1.4, sign * 0.75, 1.85).turned(1, 75), {0.012, 0.5, 0.5}, 0.005,
                                  {0xc9a24e, 0.8}));
            box({-1.4, sign * 0.75, 1.22}, {0.02, 0.02, 1.25}, 0.01, {0x88898c, 0.8});
            box({-1.2, sign * 1.8, 1.05}, {0.4, 0.75, 0.9}, 0.03, {0x333336, 0.2, cloth});
            box({-1.0, 0, height - 0.45 + 0.12 * sign}, {0.05, 2 * side, 0.05}, 0.025, {0x88898c, 0.7});
            lamp({edge + 1.5, sign * (side - 0.7), 0.1}, {edge + 1.5, sign * side, 2.0}, accent, 2.5, 55);
        }
        box({edge + 0.6, 0, 1.35}, {0.022, 0.022, 1.5}, 0.01, {0x88898c, 0.8});
        for (int i = -2; i <= 2; ++i)
        {
            const Vector3 spot{-1.0, 1.35 * i, height - 0.75};
            // Comparing with 0 also suits the negative spots, since -1 % 2 is -1 in C++. Spots -2,
            // 0 and 2 take the accent, the other two the blue.
            const auto colour = i % 2 == 0 ? accent : 0x4f8cffu;
            box(spot, {0.16, 0.16, 0.16}, 0.08, Finish::glowing(colour, 7.0));
            lamp(spot, {edge + 1.0, 0.85 * i, 0.6}, colour, 2.2, 20).beam = 0.16;
        }
        lamp({edge, 0, height - 0.3}, {-0.5, 0, 1.6}, 0x8f9cff, 0.7, 55);
        lightFromAbove(0.55);
    }

    void furnishChapel()
    {
        constexpr Finish stone{0x8f8678, 0.0, masonry}, dressed{0x9a9182}, oak{0x5a3f2a, 0.3};
        addShell(stone, stone, {0x6a665f, 0.3, masonry, 0.45}, {0x3a3129});
        for (const auto y : {-1.5, 0.0, 1.5})
        {
            const auto tall = y == 0.0 ? 3.9 : 3.0;
            // Half the height is added to 1.9, so the tall middle window and the lower ones share
            // a sill at 1.9 m.
            const auto window = front.at(0, y, 1.9 + tall / 2);
            scene.add(
                Solid::disc(window, {0.04, 0.85, tall}, 0.0, {.colour = accent, .pattern = masonry, .glow = 1.1}));
            // The ring is stretched by as much as the window is taller than wide, 3.9 - 0.85 =
            // 3.05 m for the middle one, so that it follows the outline.
            scene.add(Solid::ring(window, 0.5, {0.3, 0.16, tall - 0.85}, 0.03, dressed));
            scene.add(Solid::box(window, {0.1, 0.04, tall}, 0.0, blackMetal));
            lamp({-0.1, y, 2.2 + tall / 2}, {baffles, 1.3 * y - 1.0, 0}, accent, 0.35, 15).beam = 0.25;
        }
        box({-1.3, 0, 0.1}, {2.6, 2 * side, 0.2}, 0.02, dressed);
        box({-0.9, 0, 0.3}, {1.8, 2 * side, 0.2}, 0.02, dressed);

        // The arches spring from where their crown ends up 0.3 m below the ceiling. With side = 4
        // and height = 9 the radius is 2.88 and the springing 5.82. The outer edge adds half of
        // the arch's 0.45 m and still stays 75 mm clear.
        const auto nave = 0.72 * side, springing = height - nave - 0.3;
        for (const auto x : {-0.3, -3.0, -5.7})
        {
            scene.add(Solid::arch(front.at(x, 0, springing), nave, {0.5, 0.45, 0}, 0.08, dressed));
            for (const auto sign : {-1.0, 1.0})
            {
                box({x, sign * nave, springing / 2}, {0.55, 0.55, springing}, 0.24, dressed);
                // Each pillar gets a base and a capital from the same loop. The test against 1.0
                // tells them apart, so it counts on arches that spring higher than 1 m.
                for (const auto z : {0.2, springing})
                    box({x, sign * nave, z}, {0.75, 0.75, z < 1.0 ? 0.6 : 0.25}, 0.04, dressed);
                lamp({x - 1.1, sign * (nave - 0.6), 0.3}, {x, sign * nave, 2.4}, 0xffc58a, 0.9, 50);
            }
        }
        // The rows lie from 1.6 m in front of the listener to 1.4 m behind, 1 m apart. Each half
        // begins 0.8 m from the middle, which leaves an aisle for the view.
        for (int row = 0; row < 4; ++row)
            for (const auto sign : {-1.0, 1.0})
                box({seat + 1.6 - 1.0 * row, sign * 1.95, 0.42}, {0.07, 2.3, 0.84}, 0.03, oak);
        lightFromAbove(0.35);
    }

private:
    void box(Vector3 centre, Vector3 size, double rounding, Finish finish)
    {
        scene.add(Solid::box(front.at(centre.x, centre.y, centre.z), size, rounding, finish));
    }

    // Positions are added to the front's origin here, whereas box goes through the frame's axes.
    // Both agree because the front is never turned. Use the returned reference at once, as adding
    // another lamp may move the stored ones.
    Lamp& lamp(Vector3 position, Vector3 target, unsigned colour, double strength, double spread)
    {
        return scene.lamps.emplace_back(
            Lamp{front.origin + position, front.origin + target, fromSrgb(colour) * strength, spread});
    }

    void addShell(Finish frontWall, Finish sideWalls, Finish floor, Finish ceiling)
    {
        // The shell's boxes lie outside the room, with their inner faces exactly on its
        // boundaries. They reach 1 m past the edges, so the corners close without gaps. There is
        // no rear wall.
        box({0.5, 0, height / 2}, {1, 2 * side + 2, height + 2}, 0.0, frontWall);
        box({-depth / 2, 0, -0.5}, {depth + 2, 2 * side + 2, 1}, 0.0, floor);
        box({-depth / 2, 0, height + 0.5}, {depth + 2, 2 * side + 2, 1}, 0.0, ceiling);
        for (const auto sign : {-1.0, 1.0})
            box({-depth / 2, sign * (side + 0.5), height / 2}, {depth + 2, 1, height + 2}, 0.0, sideWalls);
    }

    /** A downlight in the ceiling that grazes the wall above a point of its foot. */
    void washWall(Vector3 foot, Vector3 normal, unsigned colour, double strength)
    {
        // The normal has to point into the room. The lamp hangs 0.45 m off the wall and aims at a
        // point 0.1 m off it and 1.3 m lower, about 15 degrees from the vertical, which makes the
        // light graze. Callers pass a foot at floor level, since the ceiling's height is added to
        // it.
        const auto position = foot + normal * 0.45 + Vector3{0, 0, height};
        scene.add(Solid::disc(front.at(position.x, position.y, height).turned(1, 90), {0.01, 0.07, 0.07}, 0.0,
                              Finish::glowing(colour, 2.5)));
        lamp(position, foot + normal * 0.1 + Vector3{0, 0, height - 1.3}, colour, 1.3 * strength, 48);
    }

    /** The light that models the loudspeakers and the furniture, and gives them their shadows. */
    void lightFromAbove(double strength)
    {
        // The loudspeakers are tan 30 = 0.58 times the forward distance off the middle, so 0.55
        // aims each lamp close to one of them. The lamps hang at 5 m at most, however high the
        // room is.
        const auto offset = 0.55 * (baffles - seat);
        for (const auto sign : {-1.0, 1.0})
            lamp({seat + 0.1 * offset, sign * 0.5 * offset, std::min(height - 0.25, 5.0)},
                 {baffles, sign * offset, 0.8}, 0xfff0e0, strength, 55)
                .softness = 0.12;
    }

    void addConsole(double width)
    {
        // The turn raises the far edge, so the desk slopes down towards the listener. Solids
        // placed from this frame tilt with it, while the legs use room coordinates and stay
        // upright.
        const auto top = front.at(seat + 0.62, 0, 0.76).turned(1, -9);
        scene.add(Solid::box(top, {0.62, width, 0.07}, 0.015, {0x303236, 0.25}));
        scene.add(Solid::box(top.at(-0.33, 0, 0), {0.1, width, 0.08}, 0.035, {0x1d1d1f, 0.3}));
        for (const auto sign : {-1.0, 1.0})
        {
            scene.add(Solid::box(top.at(-0.03, sign * width / 2, 0), {0.74, 0.04, 0.1}, 0.015, {0x8a6240, 0.3}));
            box({seat + 0.65, sign * (width / 2 - 0.1), 0.36}, {0.5, 0.05, 0.72}, 0.01, blackMetal);
        }
        scene.add(Solid::box(top.at(0.3, 0, 0.07), {0.07, width, 0.11}, 0.01, blackMetal));

        // Dividing by 0.085 while spacing by 0.08 leaves a margin at both ends. A width of 1.5
        // gives 17 strips, whose centres run from -0.64 to 0.64.
        const auto strips = static_cast<int>(width / 0.085);
        for (int i = 0; i < strips; ++i)
        {
            const auto strip = top.at(0, 0.08 * (i - 0.5 * (strips - 1)), 0.04);
            // The second argument of hashCell sets its uses apart: 1 for the row in the living
            // room, 2 for these levels, 3 for the faders. Sharing one would make levels and faders
            // move together.
            const auto level = 0.015 + 0.05 * hashCell(i, 2);
            scene.add(Solid::box(strip.at(-0.14, 0, -0.005), {0.2, 0.005, 0.002}, 0.0, {0x050505}));
            scene.add(Solid::box(strip.at(-0.2 + 0.12 * hashCell(i, 3), 0, 0), {0.028, 0.018, 0.022}, 0.004,
                                 {0xc4c4c4, 0.4}));
            for (const auto x : {0.04, 0.14})
                scene.add(
                    Solid::box(strip.at(x, 0, 0), {0.02, 0.02, 0.03}, 0.008, {x < 0.1 ? 0x6c7f94u : 0x96694fu, 0.4}));
            // Adding half the level keeps the meter's lower end in place, so it grows upwards
            // only. At 0.265 it lies on the near face of the bridge, which is centred at 0.3 and
            // 0.07 deep.
            scene.add(Solid::box(strip.at(0.265, 0, 0.008 + level / 2), {0.004, 0.012, level}, 0.0,
                                 Finish::glowing(accent, 1.1)));
        }
    }

    Scene& scene;
    Frame front;
    // The constructor derives seat and baffles from depth, and members are initialised in the
    // order of their declaration, so depth has to stay ahead of them.
    double depth, side, height;
    double seat, baffles; ///< the x of the listener and of the loudspeakers
    unsigned accent;
};

} // namespace

Scene makeRoomScene(const Room& room, const RoomLook& look, const Loudspeakers& loudspeakers, Cabinet cabinet)
{
    Scene scene;
    scene.ambient = fromSrgb(0xdfe4f0) * 0.13;
    scene.cornerSize = 0.12 * room.size.z;

    // The limit keeps the camera 0.1 m inside the rear wall at x = 0. At a distance of 2 m it
    // would step back 1.6 m, but a listener at x = 1.5 allows only 1.4.
    const auto stepBack = std::min(0.9 + 0.35 * loudspeakers.distance, loudspeakers.listener.x - 0.1);
    const auto isTall = room.size.z > 6.0;
    scene.camera = {loudspeakers.listener + Vector3{-stepBack, 0.0, 0.2}};
    scene.rise = isTall ? 0.1 : -0.05;
    scene.halfWidth = 0.76;

    // A frame turned by 180 degrees would face straight back from the front wall. The 30 degrees
    // more for the left loudspeaker and less for the right aim both at the listener.
    for (size_t loudspeaker = 0; loudspeaker < 2; ++loudspeaker)
        addCabinet(scene, cabinet,
                   Frame{loudspeakers.getPosition(loudspeaker)}.turned(2, loudspeaker == 0 ? 210 : 150));

    Furnisher furnisher(scene, room, loudspeakers, look.accent);
    // Each interior builds its own walls, so a new one needs a case here, or the loudspeakers
    // stand in the void.
    switch (look.interior)
    {
        case Interior::controlRoom:
            furnisher.furnishControlRoom();
            break;
        case Interior::masteringRoom:
            furnisher.furnishMasteringRoom();
            break;
        case Interior::livingRoom:
            furnisher.furnishLivingRoom();
            break;
        case Interior::club:
            furnisher.furnishClub();
            break;
        case Interior::chapel:
            furnisher.furnishChapel();
            break;
    }
    return scene;
}

} // namespace ostrel::tools
