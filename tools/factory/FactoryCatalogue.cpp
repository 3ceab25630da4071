/*
 * Holds the shipped content as plain data; nothing is simulated, drawn or written here. Each space
 * has a function that combines the shared surfaces with a size, a look and its playback systems,
 * and getFactoryCatalogue() gathers these with the headphones, the profile, the compensation
 * bundle and the presets. Items refer to one another by id, so a space or system that is
 * renumbered must be renumbered in the presets too. The three headphone voicings are used twice,
 * once as emulations and once as the curves that the compensations invert.
 */
#include "tools/factory/FactoryCatalogue.h"

namespace ostrel::tools
{
namespace
{

using enum Voicing::Shape;

// Whole surfaces, with what hangs on them or stands before them.
// clang-format off
//                              125   250   500   1k    2k    4k    8k    16k     scattering
constexpr Surface absorbers   {{0.45, 0.52, 0.56, 0.58, 0.59, 0.60, 0.61, 0.61}, 0.25};
// This surface, the absorbers, the diffusers and the wood floor are shared by the control room and
// the mastering room, so an edit to one changes the sound of both.
constexpr Surface slattedWall {{0.34, 0.36, 0.34, 0.34, 0.34, 0.34, 0.35, 0.35}, 0.45};
constexpr Surface diffusers   {{0.28, 0.28, 0.27, 0.27, 0.27, 0.28, 0.28, 0.28}, 0.70};
constexpr Surface woodFloor   {{0.15, 0.13, 0.12, 0.12, 0.13, 0.13, 0.14, 0.14}, 0.45};
constexpr Surface furnished   {{0.26, 0.30, 0.33, 0.34, 0.35, 0.35, 0.35, 0.35}, 0.55};
constexpr Surface shelvedWall {{0.22, 0.21, 0.21, 0.21, 0.21, 0.22, 0.23, 0.23}, 0.40};
// Takes more from the bass than from the treble, 0.20 at 125 Hz against 0.09 from 2 kHz up, the
// opposite slope to the absorbers.
constexpr Surface plasterboard{{0.20, 0.15, 0.11, 0.10, 0.09, 0.09, 0.09, 0.09}, 0.15};
constexpr Surface curtain     {{0.30, 0.38, 0.43, 0.45, 0.45, 0.43, 0.40, 0.38}, 0.30};
constexpr Surface crowd       {{0.24, 0.29, 0.33, 0.34, 0.34, 0.32, 0.28, 0.25}, 0.65};
constexpr Surface brickwork   {{0.16, 0.14, 0.12, 0.12, 0.11, 0.10, 0.09, 0.08}, 0.30};
// Covers three of the chapel's five surfaces, so a small change here weighs more on its decay than
// one to the pews or the roof.
constexpr Surface stonework   {{0.11, 0.11, 0.11, 0.11, 0.10, 0.08, 0.06, 0.05}, 0.35};
constexpr Surface pews        {{0.25, 0.28, 0.30, 0.30, 0.29, 0.26, 0.21, 0.18}, 0.60};
// Shared by the club and the chapel.
constexpr Surface timberRoof  {{0.26, 0.24, 0.22, 0.21, 0.19, 0.17, 0.14, 0.12}, 0.45};
// clang-format on

SpaceRecipe makeControlRoom()
{
    // Everything goes in by position. The five surfaces have one type, so swapping two still
    // compiles but gives another room. The second coordinate of a system's point is half the
    // room's, here 2.5 of 5.0, which keeps it on the centre line; a new width has to move it in
    // both systems.
    return {{1001, 1, SpaceCategory::studios, "Control Room", "A dry, neutral room for mixing",
             "Absorbers at every first reflection, a short and even decay, and two pairs of monitors."},
            {{6.4, 5.0, 3.0}, diffusers, slattedWall, absorbers, woodFloor, absorbers},
            {Interior::controlRoom, 0x96be0d},
            {{1101,
              "Near-field monitors",
              Cabinet::nearField,
              {{3.9, 2.5, 1.2}, 1.35, 1.5, {34.0, {{highShelf, 5000, -1.0, 3}}}}},
             {1102,
              "Main monitors",
              Cabinet::mainMonitor,
              {{3.6, 2.5, 1.2}, 2.3, 2.4, {22.0, {{lowShelf, 100, 1.5, 2}, {highShelf, 4000, -1.5, 3}}}}}}};
}

SpaceRecipe makeMasteringRoom()
{
    // The only system is also the default one. A space needs at least one, because makeFiles() and
    // makeScene() take the first without a check.
    return {{1002, 2, SpaceCategory::studios, "Mastering Room", "Full range, with a little more air",
             "A larger, livelier studio whose walls scatter more than they absorb, with full-range loudspeakers."},
            {{7.8, 5.8, 3.4}, absorbers, diffusers, slattedWall, woodFloor, absorbers},
            {Interior::masteringRoom, 0xffb066},
            {{1201,
              "Floor-standers",
              Cabinet::floorStander,
              {{4.4, 2.9, 1.2}, 2.3, 1.8, {20.0, {{lowShelf, 90, 1.5, 2}, {highShelf, 5000, -1.5, 3}}}}}}};
}

SpaceRecipe makeLivingRoom()
{
    // The hi-fi comes first and so gives the space its pictures and reverb length, though the
    // "Home Check" preset selects the bookshelf pair, 1302.
    return {{1003, 3, SpaceCategory::consumer, "Living Room", "How it sounds from the sofa",
             "An untreated room with a rug, a sofa and shelves, and loudspeakers of the kind that people own."},
            {{5.8, 4.6, 2.6}, furnished, shelvedWall, shelvedWall, furnished, plasterboard},
            {Interior::livingRoom, 0xffc382},
            {{1301,
              "Hi-fi",
              Cabinet::floorStander,
              {{3.3, 2.3, 1.1},
               2.05,
               1.7,
               {32.0, {{bell, 80, 2.5, 1.5}, {bell, 2500, -1.5, 1.5}, {highShelf, 7000, -1.0, 2}}}}},
             {1302,
              "Small bookshelf pair",
              Cabinet::bookshelf,
              {{3.5, 2.3, 1.1},
               1.9,
               1.4,
               {62.0, {{bell, 110, 2.5, 1.2}, {bell, 1500, 1.0, 2}, {highShelf, 9000, -2.0, 2}}}}}}};
}

SpaceRecipe makeClub()
{
    // The text states no dimensions, since describe() appends them from the room itself, here
    // "17.0 x 11.0 x 4.8 m"; a resized room needs no change to its wording.
    return {{1004, 4, SpaceCategory::liveVenues, "Club", "On the floor, in front of the stage",
             "A brick room for three hundred people, heard from the crowd over a system with plenty of bass."},
            {{17.0, 11.0, 4.8}, brickwork, curtain, brickwork, crowd, timberRoof},
            {Interior::club, 0xd24bb4},
            {{1401,
              "PA stacks",
              Cabinet::stack,
              {{8.2, 5.5, 1.7}, 5.6, 3.2, {30.0, {{lowShelf, 110, 4.5, 1.5}, {highShelf, 7000, -2.0, 2}}}}}}};
}

SpaceRecipe makeChapel()
{
    // A system's id is more than a label: it names the data files, "System1501" and so on, and is
    // passed to simulate(), so renumbering affects both.
    return {{1005, 5, SpaceCategory::other, "Stone Chapel", "A long, soft decay",
             "A tall stone nave with wooden pews, for hearing what a long reverberation does to a mix."},
            {{19.0, 9.0, 8.0}, stonework, stonework, stonework, pews, timberRoof},
            {Interior::chapel, 0xa9c8f5},
            {{1501, "Columns", Cabinet::column, {{11.6, 4.5, 1.4}, 3.8, 2.6, {42.0, {{highShelf, 5000, -2.0, 3}}}}}}};
}

} // namespace

Catalogue getFactoryCatalogue()
{
    using enum HeadphonesLook::Build;

    // The first number is the driver's own low limit, which the emulation keeps and the
    // compensation drops. The strokes are used by both: the shelf of -2.5 dB at 55 Hz becomes +2.5
    // dB in compensation 3001.
    const Voicing open{28.0,
                       {{lowShelf, 55, -2.5, 1.5}, {bell, 160, 1.5, 2}, {bell, 2000, -1.0, 1.2}, {bell, 5500, 2.0, 1}}};
    const Voicing closed{
        15.0, {{lowShelf, 140, 4.5, 1.5}, {bell, 380, -2.5, 1.2}, {bell, 4000, -2.0, 0.8}, {bell, 9000, 3.5, 0.9}}};
    // The narrow bell at 7800 Hz is the ear canal resonance that the item's text mentions, so the
    // two should change together.
    const Voicing earphones{
        12.0, {{lowShelf, 170, 5.5, 2}, {bell, 3000, 2.5, 1.2}, {bell, 7800, 3.0, 0.5}, {highShelf, 13000, -4.0, 0.8}}};

    // A preset gives a space, one of that space's own playback systems and an order: "Home Check"
    // pairs 1003 with 1302, at order 3. The profile leaves its head scale at 1.0, which makes
    // makeFiles() take the default decoder.
    return {.spaces = {makeControlRoom(), makeMasteringRoom(), makeLivingRoom(), makeClub(), makeChapel()},
            .headphones =
                {{{2001, 1, HeadphonesCategory::overEar, "Open Studio", "Open-back, light in the deep bass",
                   "Open-back studio headphones: even through the middle, a little bright, light in the deep bass."},
                  open,
                  {openBack, 0x45474c, 0x8fb0c9}},
                 {{2002, 2, HeadphonesCategory::overEar, "Closed Street", "Closed-back, with bass and sparkle",
                   "Closed-back headphones for the street: strong bass, a scooped lower middle and a crisp top."},
                  closed,
                  {closedBack, 0x2f4a63, 0xd9a474}},
                 {{2003, 3, HeadphonesCategory::inEar, "Sealed In-Ear", "In-ear, deep and forward",
                   "Sealed earphones: deep bass, forward voices and the ear canal's resonance near 8 kHz."},
                  earphones,
                  {inEar, 0xc4c6c9, 0x9cbf7a}}},
            .profiles = {{4001, "KEMAR dummy head", true}},
            .bundle = {3000,
                       1,
                       "Generic compensations, drawn by hand",
                       {{3001, "Generic", "Open-back", open},
                        {3002, "Generic", "Closed-back", closed},
                        {3003, "Generic", "In-ear", earphones}}},
            .presets = {{"Mixing", 1001, 1101, 3}, {"Mastering", 1002, 1201, 5}, {"Home Check", 1003, 1302, 3}}};
}

} // namespace ostrel::tools
