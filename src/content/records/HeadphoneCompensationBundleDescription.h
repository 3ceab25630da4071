#pragma once

#include "content/records/HeadphoneCompensationDescription.h"

#include <map>

namespace ostrel
{

/** The package that holds all compensations. */
struct HeadphoneCompensationBundleDescription
{
    juce::int64 ID = 0;
    juce::int64 Version = 0;
    juce::String Name;
    juce::String zipFileLink;
    std::map<juce::int64, HeadphoneCompensationDescription> compensations; ///< By ID; empty in the backend's listing.

    static HeadphoneCompensationBundleDescription fromVar(const juce::var& value);
    juce::var toVar() const;
};

/** Adds the entries of a package's own list, whose keys have small initials, unless their IDs are there already. */
void readCompensationList(const juce::var& list,
                          std::map<juce::int64, HeadphoneCompensationDescription>& compensations);

} // namespace ostrel
