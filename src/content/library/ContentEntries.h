#pragma once

#include "content/records/BinauralProfileDescription.h"
#include "content/records/HeadphoneCompensationDescription.h"
#include "content/records/HeadphonesContentDescription.h"
#include "content/records/SpaceContentDescription.h"

#include <map>
#include <memory>

namespace ostrel
{

class RenderBlock;
struct HeadphoneResponses;

/** A headphone emulation as the library holds it. */
struct HeadphonesData
{
    HeadphonesContentDescription description;
    std::shared_ptr<const HeadphoneResponses> responses; ///< In the library never null; a preview's are empty.

    /** Reads both response files of the description. Changes nothing unless both are sound. */
    bool loadImpulseResponses();
};

/** A headphone compensation as the library holds it. */
struct HeadphoneCompensationData
{
    HeadphoneCompensationDescription description;
    std::shared_ptr<const HeadphoneResponses> responses; ///< In the library never null.

    /** Reads both response files of the description. Changes nothing unless both are sound. */
    bool loadImpulseResponses();
};

/** A binaural profile as the library holds it. */
struct BinauralProfileData
{
    BinauralProfileDescription description;
    std::shared_ptr<const RenderBlock> decoder44100;
    std::shared_ptr<const RenderBlock> decoder48000;

    /** Reads both decoder files of the description. Changes nothing unless both are sound. */
    bool loadDecoderBlocks();
};

/** The record of an entry. A space, whose render files are read only when it is played, is its own. */
template <typename Entry>
auto& describe(Entry& entry)
{
    if constexpr (requires { entry.description; })
        return entry.description;
    else
        return entry;
}

template <typename Entry>
using DescriptionOf = std::remove_reference_t<decltype(describe(std::declval<Entry&>()))>;

/** The items of one kind at one moment, by ID. Cheap to copy; the entries never change. */
template <typename Entry>
using ItemsById = std::map<juce::int64, std::shared_ptr<const Entry>>;

/** Reads a render file. Null if it is missing, or is not a whole and sound block. */
std::shared_ptr<const RenderBlock> readRenderBlock(const juce::File& file);

} // namespace ostrel
