#pragma once

#include "processor/state/OXPluginStateXML.h"

#include <juce_events/juce_events.h>

namespace ostrel
{

/** Keeps the state file up to date where no host does. It writes only a state that has changed, so that it leaves alone
    what another instance has saved meanwhile. Message thread.
*/
class InternalChangeWatcher final : private juce::Timer
{
public:
    /** The state as it is now counts as saved. */
    explicit InternalChangeWatcher(const OXPluginStateXML& stateToWatch);

    /** Saves a change that is still waiting. */
    ~InternalChangeWatcher() override;

    /** Puts the next look off by the full 500 ms, so that a burst of changes is written once. */
    void restartCountdown();

private:
    void timerCallback() override;
    void saveIfChanged();

    const OXPluginStateXML& state;
    std::unique_ptr<juce::XmlElement> lastSaved;
};

} // namespace ostrel
