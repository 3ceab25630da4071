#pragma once

#include "processor/EditorListener.h"
#include "session/ContentStatusListener.h"

#include <functional>
#include <mutex>

namespace ostrel
{

class UsageReporter;
class VeridomeAudioProcessor;

/** Carries what the backend session learns into the library, the settings and the analytics, and tells the editor.
    The session calls it on its own threads, from construction until destruction begins.
*/
class ContentStatusReactions final : private ContentStatusListener
{
public:
    /** onLibraryChanged runs on a session thread, when items may have come, gone or been replaced. */
    ContentStatusReactions(VeridomeAudioProcessor& owner, UsageReporter& usageReporter,
                           std::function<void()> onLibraryChanged);

    /** Waits for a report that is under way. */
    ~ContentStatusReactions() override;

    /** Any thread. */
    StartUpState getStartUpState() const;

private:
    void loginCallback(TokensDescription tokens) override;
    void previewsSpacesUpdatedCallback(const juce::Array<juce::File>& changedFolders,
                                       const juce::Array<juce::int64>& listedIds) override;
    void previewsHeadphonesUpdatedCallback(const juce::Array<juce::File>& changedFolders,
                                           const juce::Array<juce::int64>& listedIds) override;
    void binauralProfilesCallback(const juce::Array<juce::int64>& listedIds) override;
    void newsUpdatedCallback() override;
    void startUpRoutineStarted() override;
    void startUpRoutineFinished() override;
    void softwareUpdateCallback(SoftwareUpdateDescription update) override;

    void setStartUpState(const StartUpState& state);

    VeridomeAudioProcessor& processor;
    UsageReporter& usage;
    const std::function<void()> libraryChanged;

    mutable std::mutex stateMutex;
    StartUpState startUpState;
};

} // namespace ostrel
