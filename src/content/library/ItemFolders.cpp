/*
 * Turns an item folder into an entry: it finds the description, parses it, then has the complete()
 * overload for that type validate it or load what belongs to it. Each step that fails returns
 * through refuse(), so a caller gets a finished entry or none.
 */
#include "content/library/ItemFolders.h"

#include "content/files/DescriptionFiles.h"
#include "dsp/headphones/HeadphoneResponseSource.h"
#include "storage/MessageLog.h"

namespace ostrel
{
namespace
{
bool complete(SpaceContentDescription& space)
{
    return space.validate();
}

bool complete(HeadphonesData& headphones)
{
    // Set before anything can return, so that a preview, which skips the loading below, still has
    // responses that are not null.
    headphones.responses = std::make_shared<HeadphoneResponses>();
    auto& description = headphones.description;
    return description.validate() && (!description.isPlayable() || headphones.loadImpulseResponses());
}

bool complete(HeadphoneCompensationData& compensation)
{
    return compensation.loadImpulseResponses();
}

bool complete(BinauralProfileData& profile)
{
    return profile.loadDecoderBlocks();
}

// Returns nullopt_t because that converts to the optional of whichever entry type the caller
// reads.
std::nullopt_t refuse(const juce::String& reason, const juce::File& file)
{
    appendLogMessage(reason + file.getFullPathName());
    return std::nullopt;
}
} // namespace

template <typename Entry>
std::optional<Entry> readItemFolder(const juce::File& itemFolder)
{
    const auto file = getDescriptionFile(itemFolder);

    if (!file.existsAsFile())
        return refuse("Can not find Description.json file in ", itemFolder);

    auto description = loadDescription<DescriptionOf<Entry>>(itemFolder);

    if (!description)
        return refuse(std::is_same_v<Entry, BinauralProfileData> ? "Can not parse file " : "Could not parse ", file);

    Entry entry{std::move(*description)};

    if (!complete(entry))
        return refuse("Validation failed for ", file);

    return entry;
}

// The template's body is visible only here, so each entry type needs its line, and a complete()
// overload above, or its callers will not link.
template std::optional<SpaceContentDescription> readItemFolder(const juce::File&);
template std::optional<HeadphonesData> readItemFolder(const juce::File&);
template std::optional<HeadphoneCompensationData> readItemFolder(const juce::File&);
template std::optional<BinauralProfileData> readItemFolder(const juce::File&);
} // namespace ostrel
