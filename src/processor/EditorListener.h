#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel
{

struct SoftwareUpdateDescription;

/** How one download ended: the item's name after a success, else what the user is told went wrong. */
struct DownloadOutcome
{
    juce::String text;
    bool success = false;
};

/** Finished downloads by content id. */
using DownloadNamesMap = std::map<juce::int64, DownloadOutcome>;

/** Where the session's start-up routine stands. */
struct StartUpState
{
    bool started = false; ///< True from the routine's connectivity check until its end.
    bool offline = false;
    bool backendFailed = false; ///< Worth showing only when not offline.
    juce::String backendStatusText;
};

/** What the processor tells an open editor, which implements this beside juce::AudioProcessorEditor.

    Every call arrives on the message thread through OXPluginProcessorBase::postToEditor(). Calls that find no editor
    open are dropped, so a new editor reads the processor's state for itself.
*/
class EditorListener
{
public:
    virtual ~EditorListener() = default;

    /** The selections or switches of the non-parameter store changed, by a restore when either flag is set. */
    virtual void updateFromNonParamsData(bool fromStoredState, bool fromPreset) = 0;

    /** The content library, the news or the session changed: every view is out of date. */
    virtual void contentChanged() = 0;

    /** Downloads ended, and what they brought is in the library. contentChanged() follows. */
    virtual void checkAsyncDownloadResults(const DownloadNamesMap& outcomes) = 0;

    /** A sign-in attempt ended, or the stored sign-in was dropped. contentChanged() follows. */
    virtual void loginResultArrived() = 0;

    /** The backend offered a version of the product, which is already stored in the settings. */
    virtual void updateOfferArrived(const SoftwareUpdateDescription& offer) = 0;

    /** The start-up routine began or ended. */
    virtual void setStartUpState(const StartUpState& state) = 0;

    /** The output equaliser was reset: its dialog and curve are out of date. */
    virtual void showOutputEQ() = 0;

    /** The room equaliser of a space was reset: its dialog and curve are out of date. */
    virtual void showRoomEQ(juce::int64 spaceId) = 0;
};

} // namespace ostrel
