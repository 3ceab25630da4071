#pragma once

#include "tools/factory/scenes/HeadphonesScene.h"
#include "tools/factory/scenes/RoomScene.h"

#include <juce_core/juce_core.h>

namespace ostrel::tools
{

namespace SpaceCategory
{
inline constexpr int studios = 1, consumer = 2, liveVenues = 4, other = 8;
}

namespace HeadphonesCategory
{
inline constexpr int overEar = 1, inEar = 2;
}

/** What the browsers say about a space or a headphone emulation. The two kinds share one range of ids. */
struct Heading
{
    int id, sort, category;
    juce::String name, tooltip;
    juce::String text; ///< for the preview dialog; how the item was made is added to it
    int version = 1;
};

struct PlaybackSystemRecipe
{
    int id; ///< unique among all spaces
    juce::String name;
    Cabinet cabinet;
    Loudspeakers loudspeakers;
};

struct SpaceRecipe
{
    Heading heading;
    Room room;
    RoomLook look;
    std::vector<PlaybackSystemRecipe> systems; ///< the first is the default
};

struct HeadphonesRecipe
{
    Heading heading;
    Voicing voicing; ///< how they differ from neutral headphones
    HeadphonesLook look;
};

struct CompensationRecipe
{
    int id;
    juce::String brand, name;
    Voicing voicing; ///< of the headphones that it corrects
};

struct BundleRecipe
{
    int id, version;
    juce::String name;
    std::vector<CompensationRecipe> compensations;
};

struct ProfileRecipe
{
    int id;
    juce::String name;
    bool isDefault;
    double headScale = 1.0; ///< relative to the KEMAR
    int version = 1;
};

struct PresetRecipe
{
    juce::String name;
    int space, playbackSystem, order;
};

/** A whole range of content. */
struct Catalogue
{
    std::vector<SpaceRecipe> spaces;
    std::vector<HeadphonesRecipe> headphones;
    std::vector<ProfileRecipe> profiles;
    BundleRecipe bundle;
    std::vector<PresetRecipe> presets;
};

} // namespace ostrel::tools
