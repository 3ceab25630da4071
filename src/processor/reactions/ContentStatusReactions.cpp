/*
 * Receives the session's callbacks and passes each on in a fixed order: first the library, the
 * settings or the analytics, then the editor or the owner's callback, so that whoever is told
 * finds the new content in place. The start-up state is the only data kept here. Session threads
 * write it and any thread may read it, both under the mutex.
 */
#include "processor/reactions/ContentStatusReactions.h"

#include "content/VeridomeDCLoader.h"
#include "processor/VeridomeAudioProcessor.h"
#include "processor/reactions/UsageReporter.h"
#include "session/ContentStatusHandler.h"

namespace ostrel
{

ContentStatusReactions::ContentStatusReactions(VeridomeAudioProcessor& owner, UsageReporter& usageReporter,
                                               std::function<void()> onLibraryChanged)
    : processor(owner), usage(usageReporter), libraryChanged(std::move(onLibraryChanged))
{
    // Callbacks may arrive from here on, which is why this comes after all members are
    // initialised.
    processor.getContentStatusHandler().setListener(this);
}

ContentStatusReactions::~ContentStatusReactions()
{
    // Has to happen while the members still exist, since a callback uses them.
    processor.getContentStatusHandler().removeListener();
}

StartUpState ContentStatusReactions::getStartUpState() const
{
    const std::scoped_lock lock(stateMutex);
    return startUpState;
}

void ContentStatusReactions::loginCallback(TokensDescription tokens)
{
    usage.reportSignIn(tokens.user_id);

    // Only a successful login starts the routine, but the editor hears of either result.
    if (tokens.loginSuccessful)
        processor.getContentStatusHandler().startStartUpRoutine();

    processor.postToEditor(&EditorListener::loginResultArrived);
    processor.postToEditor(&EditorListener::contentChanged);
}

void ContentStatusReactions::previewsSpacesUpdatedCallback(const juce::Array<juce::File>& changedFolders,
                                                           const juce::Array<juce::int64>& listedIds)
{
    processor.getContentLibrary().followSpacesListing(changedFolders, listedIds);
    libraryChanged();
}

void ContentStatusReactions::previewsHeadphonesUpdatedCallback(const juce::Array<juce::File>& changedFolders,
                                                               const juce::Array<juce::int64>& listedIds)
{
    processor.getContentLibrary().followHeadphonesListing(changedFolders, listedIds);
    libraryChanged();
}

void ContentStatusReactions::binauralProfilesCallback(const juce::Array<juce::int64>& listedIds)
{
    processor.getContentLibrary().removeBinauralProfilesNotIn(listedIds);
    libraryChanged();
}

void ContentStatusReactions::newsUpdatedCallback()
{
    processor.getContentLibrary().reloadNews();
    // News are no library items for the owner to apply, so only the editor is told.
    processor.postToEditor(&EditorListener::contentChanged);
}

void ContentStatusReactions::startUpRoutineStarted()
{
    setStartUpState({.started = true, .offline = !processor.getContentStatusHandler().getAPIWrapper()->isOnline()});
}

void ContentStatusReactions::startUpRoutineFinished()
{
    const auto backend = processor.getContentStatusHandler().getAPIWrapper();
    StartUpState state{.started = false, .offline = !backend->isOnline()};
    // The call fills in the text and returns whether it got one; a false return marks the backend
    // as failed, whether or not it is online.
    state.backendFailed = !backend->getInfoText(state.backendStatusText);
    setStartUpState(state);
}

void ContentStatusReactions::softwareUpdateCallback(SoftwareUpdateDescription update)
{
    processor.getSettings().setNewUpdate(update.version.toString(), update.link);
    // The update is captured by value, as the lambda may run after this call has returned.
    processor.postToEditor([update](EditorListener& editor) { editor.updateOfferArrived(update); });
}

void ContentStatusReactions::setStartUpState(const StartUpState& state)
{
    // The lock also covers the post, so that two threads cannot post their states in another order
    // than they stored them. The mutex is not recursive: nothing that postToEditor runs directly
    // may call getStartUpState().
    const std::scoped_lock lock(stateMutex);
    startUpState = state;
    processor.postToEditor([state](EditorListener& editor) { editor.setStartUpState(state); });
}

} // namespace ostrel
