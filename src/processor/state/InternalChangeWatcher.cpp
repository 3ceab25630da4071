/*
 * Compares the full state with the last saved copy at each timer tick and writes it only when the
 * two differ. The destructor checks once more, so the watched state must outlive the watcher.
 */
#include "processor/state/InternalChangeWatcher.h"

#include "content/files/PersistentStateFile.h"

namespace ostrel
{

InternalChangeWatcher::InternalChangeWatcher(const OXPluginStateXML& stateToWatch)
    : state(stateToWatch), lastSaved(state.createStateXml(true))
{
    restartCountdown();
}

InternalChangeWatcher::~InternalChangeWatcher()
{
    stopTimer();
    saveIfChanged();
}

void InternalChangeWatcher::restartCountdown()
{
    constexpr int intervalMilliseconds = 500;
    startTimer(intervalMilliseconds);
}

void InternalChangeWatcher::timerCallback()
{
    saveIfChanged();
}

void InternalChangeWatcher::saveIfChanged()
{
    auto current = state.createStateXml(true);

    // With false, a different order of attributes counts as a change too.
    if (current->isEquivalentTo(lastSaved.get(), false))
        return;

    savePersistentStateXml(*current);
    lastSaved = std::move(current);
}

} // namespace ostrel
