#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ostrel
{

/** What the program's "Audio" page shows. */
struct AudioStatus
{
    juce::String deviceName; ///< The device that paces the exchange; empty when none is open.
    bool exchangeRunning = false;
};

/** How the program answers its editor, ten times a second on the message thread. A plug-in has none. */
using AudioStatusSource = std::function<AudioStatus()>;

} // namespace ostrel
