#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

class VeridomeAudioProcessor;

/** What the views show of the backend session, at one moment. */
struct SessionState
{
    bool hasBackend = false;
    bool offline = false;
    bool synchronising = false;
    bool signingIn = false;
    bool signedIn = false;
    bool checkingForUpdates = false;
    juce::String userName;

    /** Never waits for the network. */
    static SessionState read(const VeridomeAudioProcessor& processor);

    bool operator==(const SessionState&) const = default;
};

} // namespace ostrel
