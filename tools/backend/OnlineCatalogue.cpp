/*
 * Builds a catalogue by appending items to the factory's, and turns a single item of a catalogue
 * into its next version. The added rooms are altered copies of factory rooms, while the
 * headphones, the profile and the compensation are written out in place. Versions matter beyond
 * the listing: packages are kept by id and version, so changed content is served only under a
 * raised version.
 */
#include "tools/backend/OnlineCatalogue.h"

#include "tools/backend/BackendStandIn.h"
#include "tools/factory/FactoryCatalogue.h"

namespace ostrel::tools
{
namespace
{

using enum Voicing::Shape;

/** A room that is built and furnished like another, at a different size, with its first playback system. */
SpaceRecipe resize(const SpaceRecipe& model, Heading heading, Vector3 size, unsigned accent, double distance)
{
    auto space = model;
    space.heading = std::move(heading);
    space.room.size = size;
    space.look.accent = accent;
    // Keeps the model's first system, with all settings that are not replaced below, and drops the
    // others.
    space.systems.resize(1);

    auto& system = space.systems.front();
    // A space with id 12 gets the system id 1201.
    system.id = 100 * space.heading.id + 1;
    system.loudspeakers.distance = distance;
    // The listener keeps the same relative place along x: 2.0 in a model of 6.0 becomes about 1.67
    // in a room of 5.0. The divisor comes from the model because the copy's size has already been
    // replaced. Along y the place is the middle, 1.9 for a size of 3.8.
    system.loudspeakers.listener.x *= size.x / model.room.size.x;
    system.loudspeakers.listener.y = size.y / 2;
    return space;
}

} // namespace

Catalogue getOnlineCatalogue()
{
    using enum HeadphonesLook::Build;

    auto catalogue = getFactoryCatalogue();
    // The models are picked by position, so the order of the factory's spaces decides what the new
    // rooms are built like.
    const auto controlRoom = catalogue.spaces[0], livingRoom = catalogue.spaces[2], club = catalogue.spaces[3];

    catalogue.spaces.insert(catalogue.spaces.end(),
                            {resize(controlRoom,
                                    {StandInIds::automaticSpace, 11, SpaceCategory::studios, "Edit Suite",
                                     "Small and very dry", "A small treated room for close work."},
                                    {5.0, 3.8, 2.6}, 0x4fb4ff, 1.15),
                             resize(livingRoom,
                                    {StandInIds::chosenSpace, 12, SpaceCategory::consumer, "Loft",
                                     "A large, bright living space", "An open living space with a high ceiling."},
                                    {8.0, 6.4, 3.4}, 0xffe2b8, 2.6),
                             resize(club,
                                    {StandInIds::otherSpace, 13, SpaceCategory::liveVenues, "Basement Bar",
                                     "Low, close and loud", "A cellar with a small stage."},
                                    {12.0, 9.0, 3.6}, 0xff8a3c, 4.6)});

    catalogue.headphones.insert(
        catalogue.headphones.end(),
        {{{StandInIds::automaticHeadphones, 11, HeadphonesCategory::overEar, "Warm Classic",
           "Closed-back, round and dark", "Closed-back headphones with a full upper bass and a soft top."},
          {25.0, {{bell, 180, 3.5, 2}, {highShelf, 4500, -4.0, 2}}},
          {closedBack, 0x6e4a2e, 0x9aa7b8}},
         {{StandInIds::chosenHeadphones, 12, HeadphonesCategory::inEar, "Bright In-Ear", "In-ear, lean and clear",
           "Earphones with a level bass and a lifted presence range."},
          {20.0, {{bell, 3200, 4.0, 1.4}, {bell, 8500, 2.5, 0.6}}},
          {inEar, 0x8c2f3a, 0xa99cc9}}});

    catalogue.profiles.push_back({StandInIds::userProfile, "Smaller head", false, 0.92});

    // A compensation has no version of its own: the package states the bundle's version for each
    // entry, so this number stands for the whole list.
    catalogue.bundle.version = 2;
    catalogue.bundle.compensations.push_back(
        {StandInIds::extraCompensation, "Generic", "On-ear", {0.0, {{bell, 200, 4.0, 2}, {bell, 3500, -3.0, 1}}}});
    return catalogue;
}

void reviseItem(Catalogue& catalogue, int id)
{
    constexpr Voicing::Stroke darker{highShelf, 2000, -4.0, 2};

    for (auto& space : catalogue.spaces)
        if (space.heading.id == id)
        {
            // Without a new version, getPackage would return the bytes that it kept for the old
            // one.
            ++space.heading.version;
            for (auto& system : space.systems)
                system.loudspeakers.voicing.strokes.push_back(darker);
        }

    for (auto& headphones : catalogue.headphones)
        if (headphones.heading.id == id)
        {
            ++headphones.heading.version;
            headphones.voicing.strokes.push_back(darker);
        }

    for (auto& profile : catalogue.profiles)
        if (profile.id == id)
        {
            ++profile.version;
            // Repeated revisions add up: 0.92 becomes 0.874, then about 0.83.
            profile.headScale *= 0.95;
        }

    // Only the bundle's own id counts here; the ids of its compensations are not compared.
    if (catalogue.bundle.id == id)
    {
        ++catalogue.bundle.version;
        for (auto& compensation : catalogue.bundle.compensations)
            compensation.voicing.strokes.push_back(darker);
    }
}

} // namespace ostrel::tools
