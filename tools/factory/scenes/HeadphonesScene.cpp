/*
 * Composes a studio picture of headphones: camera, lamps and backdrop first, then either a pair of
 * over-ear cups on a headband or two separate earpieces. The parts hang on nested frames, so
 * turning the head or an earpiece carries all its solids along. Sizes are in metres, and the look
 * supplies the build, the shell's colour and the tint of the backdrop.
 */
#include "tools/factory/scenes/HeadphonesScene.h"

namespace ostrel::tools
{
namespace
{

constexpr Finish aluminium{0xa9abb0, 0.85}, leather{0x2b2a2b, 0.3}, plastic{0x26272a, 0.5};

/** The frame's x axis points away from the ear. */
void addEarCup(Scene& scene, const Frame& cup, const HeadphonesLook& look)
{
    // The oval discs below are 16 mm taller than wide, such as 0.06 by 0.076, and the rings that
    // go with them carry the same 0.016. Change them together, or they no longer fit each other.
    const Finish shell{look.shell, 0.55};
    scene.add(Solid::ring(cup.at(-0.016, 0, 0), 0.033, {0.026, 0.026, 0.016}, 0.012, leather));
    scene.add(Solid::disc(cup.at(-0.008, 0, 0), {0.004, 0.06, 0.076}, 0.0, {0x38393c}));
    scene.add(Solid::ring(cup.at(-0.002, 0, 0), 0.043, {0.004, 0.005, 0.016}, 0.0015, aluminium));

    if (look.build == HeadphonesLook::Build::openBack)
    {
        scene.add(Solid::ring(cup.at(0.009, 0, 0), 0.039, {0.02, 0.011, 0.016}, 0.004, shell));
        scene.add(Solid::disc(cup.at(0.012, 0, 0), {0.014, 0.07, 0.086}, 0.005,
                              {0x8b8d92, 0.5, Finish::Pattern::perforated}));
        scene.add(Solid::ring(cup.at(0.018, 0, 0), 0.034, {0.004, 0.002, 0.016}, 0.001, aluminium));
    }
    else
    {
        scene.add(Solid::disc(cup.at(0.011, 0, 0), {0.034, 0.087, 0.103}, 0.015, shell));
        scene.add(Solid::ring(cup.at(0.028, 0, 0), 0.017, {0.002, 0.002, 0.0}, 0.001, aluminium));
    }

    scene.add(Solid::arch(cup.at(0.007, 0, 0), 0.051, {0.009, 0.004, 0.02}, 0.0015, aluminium));
    // Turned by 90 degrees, the disc's 0.11 m length runs along y as a pivot rod. Its ends, at
    // 0.055, pass through the arch of radius 0.051.
    scene.add(Solid::disc(cup.at(0.007, 0, 0.003).turned(2, 90), {0.11, 0.011, 0.011}, 0.002, aluminium));
    scene.add(Solid::box(cup.at(0.007, 0, 0.075), {0.004, 0.012, 0.032}, 0.0015, aluminium));
    scene.add(Solid::box(cup.at(0.007, 0, 0.092), {0.013, 0.032, 0.024}, 0.005, plastic));
}

void addOverEar(Scene& scene, const HeadphonesLook& look)
{
    const auto head = Frame{{0, 0, 0.085}}.turned(2, 42).turned(0, 4);
    const auto band = head.at(0, 0, 0.097);
    scene.add(Solid::arch(band, 0.082, {0.029, 0.005, 0}, 0.002, {look.shell, 0.5}));
    // This arch is 12 mm smaller but sits 8 mm higher, so the padding meets the band at the crown
    // and parts from it towards the sides.
    scene.add(Solid::arch(band.at(0, 0, 0.008), 0.07, {0.027, 0.011, 0}, 0.005, leather));
    // The quarter turn points each cup's x axis outwards, and the 12 degrees lean its top outwards
    // too. That brings the plastic block, 0.092 up the cup, to y = 0.056 + 0.007 cos 12 + 0.092
    // sin 12 = 0.082, right at the foot of the band's arch.
    for (const auto sign : {-1.0, 1.0})
        addEarCup(scene, head.at(0, sign * 0.056, 0.002).turned(2, sign * 90).turned(1, 12), look);
}

/** Four times life size, so that it fills the same stage. */
void addEarpiece(Scene& scene, const Frame& body, const HeadphonesLook& look)
{
    // Here x points into the ear, the opposite of addEarCup: nozzle and tip lie at positive x, the
    // outer plate at negative x.
    scene.add(Solid::disc(body, {0.046, 0.066, 0.074}, 0.02, {look.shell, 0.7}));
    scene.add(Solid::disc(body.at(-0.021, 0, 0), {0.008, 0.044, 0.052}, 0.003, plastic));
    scene.add(Solid::ring(body.at(-0.022, 0, 0), 0.023, {0.005, 0.003, 0.008}, 0.0014, aluminium));
    scene.add(Solid::disc(body.at(0.032, 0, 0.004), {0.03, 0.022, 0.022}, 0.002, aluminium));
    scene.add(Solid::ring(body.at(0.058, 0, 0.004), 0.015, {0.034, 0.019, 0}, 0.0094, {0x55575c, 0.25}));
    scene.add(Solid::box(body.at(-0.004, 0, -0.046), {0.015, 0.015, 0.036}, 0.007, aluminium));
    scene.add(Solid::box(body.at(-0.004, 0, -0.2), {0.007, 0.007, 0.3}, 0.0035, plastic));
}

} // namespace

Scene makeHeadphonesScene(const HeadphonesLook& look)
{
    Scene scene;
    scene.ambient = fromSrgb(0xdfe4f0) * 0.3;
    scene.cornerSize = 0.02;
    // The camera looks along x. From 1 m away, 7.6 degrees downwards lower its aim by 0.13 m, to
    // about 0.127 above the origin, close to the subject.
    scene.camera = Frame{{-1.0, 0, 0.26}}.turned(1, 7.6);
    scene.halfWidth = 0.2;
    scene.halfHeight = 0.165;

    const Vector3 subject{0, 0, 0.14};
    scene.lamps = {{{-0.5, 0.55, 0.75}, subject, fromSrgb(0xfff2e4) * 1.9, 30, 0.25},
                   {{-0.5, -0.8, 0.25}, subject, fromSrgb(0xd2e0ff) * 0.7, 22},
                   {{0.35, -0.6, 0.5}, subject, fromSrgb(0xffffff) * 2.5, 18},
                   {{0.35, 0.6, 0.35}, subject, fromSrgb(look.backdrop) * 3.0, 18},
                   {{0.1, 0, 0.1}, {0.9, 0, 0.03}, fromSrgb(look.backdrop) * 3.6, 42}};
    // The face towards the camera is at x = 0.9, where the last lamp is aimed. The box itself is a
    // neutral grey, so the look's tint reaches it only as light.
    scene.add(Solid::box(Frame{{1.0, 0, 0}}, {0.2, 6, 6}, 0.0, {0x303134}));

    if (look.build == HeadphonesLook::Build::inEar)
    {
        // The two turns about the vertical axis differ by 180 degrees, so that one earpiece shows
        // its outer plate and the other its tip.
        addEarpiece(scene, Frame{{0, 0.075, 0.175}}.turned(0, -14).turned(2, -52).turned(1, -8), look);
        addEarpiece(scene, Frame{{0, -0.085, 0.13}}.turned(0, 12).turned(2, 128).turned(1, -5), look);
    }
    else
        addOverEar(scene, look);
    return scene;
}

} // namespace ostrel::tools
