#pragma once

#include "content/library/ContentEntries.h"

#include <optional>

namespace ostrel
{
/** Reads an item folder into an entry of the library: its description, validated, and its responses or decoders.

    None for a broken item, with the reason in the log. `Entry` is SpaceContentDescription or one of the types of
    ContentEntries.h. Any thread but the audio thread.
*/
template <typename Entry>
std::optional<Entry> readItemFolder(const juce::File& itemFolder);
} // namespace ostrel
