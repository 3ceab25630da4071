#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel
{

/** The room ambience of one space. */
struct RoominessState
{
    juce::int64 ID = 0;
    float rm = 1.0f; ///< 1 is as captured. An element without the key reads as 0.

    static RoominessState fromVar(const juce::var& value);
    juce::var toVar() const;
};

/** The room ambience of all spaces, as the processor's state holds it. */
struct RoominessBundleDescription
{
    std::map<juce::int64, RoominessState> roominessBundle; ///< By the space's ID.

    static RoominessBundleDescription fromVar(const juce::var& value);
    juce::var toVar() const;
};

} // namespace ostrel
