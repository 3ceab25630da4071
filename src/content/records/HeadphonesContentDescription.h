#pragma once

#include "content/records/ListedItemDescription.h"

namespace ostrel
{

/** A headphone emulation. Its Category flags are 1 over-ear and 2 in-ear. */
struct HeadphonesContentDescription : ListedItemDescription
{
    juce::String BigImage;        ///< Like TileImage; a preview has none.
    juce::String BinFileBaseName; ///< What the names of the response files begin with.

    static HeadphonesContentDescription fromVar(const juce::var& value);
    juce::var toVar() const;

    /** Checks the names in the record against its folder and, if all is well, turns the pictures' names into keys. */
    bool validate();
};

} // namespace ostrel
