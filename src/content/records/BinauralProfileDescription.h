#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** A listener's head, as decoder data. */
struct BinauralProfileDescription
{
    juce::int64 ID = 0;
    juce::int64 binauralId = 0; ///< The backend's second identifier, which the analytics report.
    juce::int64 Version = 0;
    juce::String Name;
    juce::String BinFileBaseName; ///< What the names of the decoder files begin with.
    juce::String zipFileLink;
    bool isDefaultProfile = false; ///< Plays when none is chosen, and stays when the backend no longer lists it.
    bool isUserProfile = false;    ///< Belongs to the signed-in user.
    juce::File folder;

    static BinauralProfileDescription fromVar(const juce::var& value);
    juce::var toVar() const;

    /** The name of the item's folder, such as "4_My_head". */
    juce::String getFolderName() const;
};

} // namespace ostrel
