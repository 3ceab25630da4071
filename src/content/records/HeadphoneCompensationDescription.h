#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The correction of one model of headphones. */
struct HeadphoneCompensationDescription
{
    juce::int64 ID = 0;
    juce::int64 Version = 0;
    juce::String Name;
    juce::String Brand;
    juce::String BinFileBaseName; ///< What the names of the response files begin with, outside a bundle.
    juce::File folder;
    juce::String zipFileLink; ///< Read, but never written.

    static HeadphoneCompensationDescription fromVar(const juce::var& value);
    juce::var toVar() const;

    /** The name of the item's folder, such as "3_Acme_HP_1". */
    juce::String getFolderName() const;
};

} // namespace ostrel
