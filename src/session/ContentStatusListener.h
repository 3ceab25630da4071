#pragma once

#include "content/records/TokensDescription.h"
#include "session/SoftwareUpdateDescription.h"

#include <juce_core/juce_core.h>

namespace ostrel
{

/** Hears what ContentStatusHandler learns from the backend.

    Reports arrive one at a time on the handler's worker threads, never on the message thread, and must not wait for
    the message thread. A listing is reported only when it arrived, so whatever it lacks has really been withdrawn.
*/
class ContentStatusListener
{
public:
    virtual ~ContentStatusListener() = default;

    /** A sign-in attempt has ended, or the start-up routine has dropped the sign-in (the record is then empty). */
    virtual void loginCallback(TokensDescription tokens) = 0;

    /** The backend lists the spaces `listedIds`; the descriptions in `changedFolders` were written in this run. */
    virtual void previewsSpacesUpdatedCallback(const juce::Array<juce::File>& changedFolders,
                                               const juce::Array<juce::int64>& listedIds) = 0;

    /** The same for headphone emulations. */
    virtual void previewsHeadphonesUpdatedCallback(const juce::Array<juce::File>& changedFolders,
                                                   const juce::Array<juce::int64>& listedIds) = 0;

    /** The backend lists these binaural profiles for the user; their downloads have been started. */
    virtual void binauralProfilesCallback(const juce::Array<juce::int64>& listedIds) = 0;

    /** The news folder may hold another item. */
    virtual void newsUpdatedCallback() = 0;

    /** The first report of every run of the start-up routine; OXAPIWrapper::isOnline is up to date. */
    virtual void startUpRoutineStarted() = 0;

    /** The last report of every run. */
    virtual void startUpRoutineFinished() = 0;

    /** The backend has named its latest version. */
    virtual void softwareUpdateCallback(SoftwareUpdateDescription update) = 0;
};

} // namespace ostrel
