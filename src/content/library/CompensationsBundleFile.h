#pragma once

#include "content/library/ContentEntries.h"

#include <optional>

namespace ostrel
{
/** The compensations of the bundle in a folder: those that its description lists and its data file holds.

    None if either file is missing, and none, with a message in the log, if one is damaged. A compensation whose samples
    cannot be played is logged and left out alone.

    The data file is little-endian: "compensations", the number of entries at offset 17, and from offset 64 the entries.
    Each is its ID and two responses, for 44.1 and 48 kHz; each response is a spare word, the channel count (1), the
    length in bytes, the samples as floats, and two marker words.
*/
std::optional<ItemsById<HeadphoneCompensationData>> readCompensationsBundle(const juce::File& folder);
} // namespace ostrel
