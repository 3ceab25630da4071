#pragma once

#include "dsp/eq/EQBandParams.h"

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel
{

/** The room EQ of one space. */
struct RoomEQState
{
    juce::int64 ID = 0;
    bool eq_on = true;
    EQBands eq{};

    static RoomEQState fromVar(const juce::var& value);
    juce::var toVar() const;
};

/** The room EQs of all spaces, as the processor's state holds them. */
struct RoomEQBundleDescription
{
    std::map<juce::int64, RoomEQState> roomEQs; ///< By the space's ID.

    static RoomEQBundleDescription fromVar(const juce::var& value);
    juce::var toVar() const;
};

} // namespace ostrel
