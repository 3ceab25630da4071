#pragma once

#include "session/ContentStatusListener.h"
#include "session/OXAPIWrapper.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace ostrel
{

class EventTracker;
class VeridomeDCParserDownloader;

/** A download that the user asked for and that could not be started. */
struct RefusedDownload
{
    juce::int64 id = 0;
    juce::StringArray errors; ///< The first one is meant for the user.
};

/** The hub of the backend session: it owns the façade, the analytics tracker and the threads that wait for the
    network, and tells one listener what they learn.

    Built and destroyed on the message thread. In between any thread may call, also from inside a report, and no
    operation waits for the network. Each kind of work runs at most once at a time: asking for it while it runs does
    nothing and gives false.
*/
class ContentStatusHandler
{
public:
    /** `wrapperType` is "Standalone" or "VST3". Starts no thread. */
    ContentStatusHandler(std::shared_ptr<VeridomeDCParserDownloader> downloader, const juce::String& wrapperType);

    /** Cancels the probes, requests and picture downloads under way and joins the threads. */
    ~ContentStatusHandler();

    /** The listener must live until removeListener has returned. */
    void setListener(ContentStatusListener* listener);

    /** Waits for a report that is under way; none is made afterwards. */
    void removeListener();

    std::shared_ptr<OXAPIWrapper> getAPIWrapper() const;
    std::shared_ptr<EventTracker> getEventTracker() const;

    /** The current sign-in; empty when there is none. */
    TokensDescription getTokens() const;

    /** Checks the network, the backend and the sign-in, then brings content, news and update offer up to date. */
    bool startStartUpRoutine();
    bool isStartUpRoutineRunning() const;

    /** Signs in; the outcome arrives in loginCallback. The password is forgotten when the attempt ends. */
    bool login(const juce::String& userName, const juce::String& password);
    bool isLoginRunning() const;

    /** Signs out here and now, and tells the backend in the background. Makes no report and always succeeds. */
    bool logout();

    /** Asks for the latest version; it arrives in softwareUpdateCallback, and a failure is not reported. */
    bool startCheckForUpdates();
    bool isCheckForUpdatesRunning() const;

    /** Asks the backend for the link of a space or a headphone emulation, then hands it to the downloader.
        If the download cannot be started, takeRefusedDownloads tells why. */
    void startDownload(juce::int64 id, eDCType type, ContentDescription description);

    /** True from startDownload until the downloader has the item or it has been refused. */
    bool isDownloadStarting(juce::int64 id) const;

    /** The refusals since the last call, oldest first. */
    std::vector<RefusedDownload> takeRefusedDownloads();

    /** Makes the stored sign-in, or none, the current one and gives its user id to the tracker. */
    TokensDescription loadTokens(bool& found);

    /** Stores `tokens` with the present time, readable by the user alone. Returns the error, empty on success. */
    static juce::String saveTokens(const TokensDescription& tokens);

    /** The stored sign-in, which all instances share. It need not exist. */
    static juce::File getTokensFile();

private:
    struct Session;
    const std::unique_ptr<Session> session;
};

} // namespace ostrel
