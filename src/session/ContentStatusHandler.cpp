/*
 * Runs sign-in, start-up, update checks and downloads on worker threads that share one Session, so
 * that callers need not wait for the network. Outcomes of the first three go through the reporter
 * to the listener, whereas refused downloads are collected under `downloadsLock` until they are
 * taken. The jobs reach the session through the handler's own pointer, so the destructor closes
 * every worker before the session is released.
 */
#include "session/ContentStatusHandler.h"

#include "analytics/EventTracker.h"
#include "content/VeridomeDCParserDownloader.h"
#include "platform/InstallationValues.h"
#include "session/Reporter.h"
#include "session/StartUpRoutine.h"
#include "session/StoredSignIn.h"
#include "session/Worker.h"

#include <set>

namespace ostrel
{

struct ContentStatusHandler::Session
{
    Session(std::shared_ptr<VeridomeDCParserDownloader> sharedDownloader, const juce::String& wrapperType)
        : downloader(std::move(sharedDownloader)), api(std::make_shared<OXAPIWrapper>(wrapperType)),
          eventTracker(std::make_shared<EventTracker>(platform::getAnalyticsToken(), wrapperType))
    {}

    StartUpRoutine makeRoutine()
    {
        return StartUpRoutine({*api, *downloader, storedSignIn, reporter, stop.get_token()});
    }

    void signIn(const juce::String& userName, const juce::String& password)
    {
        // Only a successful attempt is stored on disk. The report below is made either way and
        // carries the façade's current sign-in, which a failed attempt has left empty.
        if (api->userLogin(userName, password).loginSuccessful)
            storedSignIn.saveCurrent();

        reporter.report(&ContentStatusListener::loginCallback, api->getTokens());
    }

    void fetch(juce::int64 id, eDCType type, const ContentDescription& description)
    {
        juce::StringArray errors;
        const auto link = api->getFullFileDownloadLink(id, type);
        const auto shouldStop = [this] { return stop.stop_requested(); };
        // This waits without `downloadsLock`, so isDownloadStarting and takeRefusedDownloads stay
        // quick. An empty link is passed on as it is, and the downloader's result alone decides
        // whether the item counts as refused.
        const bool isRefused = downloader->startDownload(id, type, link, errors, description, shouldStop) != 0;

        // The id goes and the refusal appears under one lock. Whoever sees isDownloadStarting turn
        // false can therefore find the refusal at once.
        const std::scoped_lock guard(downloadsLock);
        // Removes a single entry, since erasing by value would drop all equal ones. If id 7 was
        // asked for twice, the first job to end leaves one 7, and isDownloadStarting(7) remains
        // true.
        startingDownloads.erase(startingDownloads.find(id));

        if (isRefused)
            refusedDownloads.push_back({id, errors});
    }

    const std::shared_ptr<VeridomeDCParserDownloader> downloader;
    const std::shared_ptr<OXAPIWrapper> api;
    const std::shared_ptr<EventTracker> eventTracker;
    // Built from `*api`, so it has to be declared after `api`.
    StoredSignIn storedSignIn{*api};
    Reporter reporter;
    std::stop_source stop;

    std::mutex downloadsLock;
    // Holds one entry per job, not per id, because errands run side by side and may concern the
    // same item.
    std::multiset<juce::int64> startingDownloads;
    std::vector<RefusedDownload> refusedDownloads;

    // The workers are declared last and so destroyed first, before the members that their jobs
    // use.
    Worker startUpRoutine{"ContentStatusHandlerStartUpRoutine", Worker::Jobs::oneAtATime};
    Worker loginThread{"ContentStatusHandlerLoginThread", Worker::Jobs::oneAtATime};
    Worker checkForUpdatesThread{"ContentStatusCheckForUpdatesThread", Worker::Jobs::oneAtATime};
    Worker errands{"ContentStatusHandlerErrand", Worker::Jobs::sideBySide};
};

ContentStatusHandler::ContentStatusHandler(std::shared_ptr<VeridomeDCParserDownloader> downloader,
                                           const juce::String& wrapperType)
    : session(std::make_unique<Session>(std::move(downloader), wrapperType))
{
    getTokensFile().getParentDirectory().createDirectory();
}

ContentStatusHandler::~ContentStatusHandler()
{
    // In this order, no cancelled request is taken for the backend's answer.
    removeListener();
    session->stop.request_stop();
    session->api->cancelRequests();

    // The requests have been cancelled by now, so closing does not have to sit out a slow reply.
    for (auto* worker :
         {&session->startUpRoutine, &session->loginThread, &session->checkForUpdatesThread, &session->errands})
        worker->close();
}

void ContentStatusHandler::setListener(ContentStatusListener* listener)
{
    session->reporter.setListener(listener);
}

void ContentStatusHandler::removeListener()
{
    session->reporter.setListener(nullptr);
}

std::shared_ptr<OXAPIWrapper> ContentStatusHandler::getAPIWrapper() const
{
    return session->api;
}

std::shared_ptr<EventTracker> ContentStatusHandler::getEventTracker() const
{
    return session->eventTracker;
}

TokensDescription ContentStatusHandler::getTokens() const
{
    return session->api->getTokens();
}

bool ContentStatusHandler::startStartUpRoutine()
{
    // Each run builds its own routine on the worker thread, so a start-up run and an update check
    // never share one.
    return session->startUpRoutine.start([this] { session->makeRoutine().run(); });
}

bool ContentStatusHandler::isStartUpRoutineRunning() const
{
    return session->startUpRoutine.isRunning();
}

bool ContentStatusHandler::login(const juce::String& userName, const juce::String& password)
{
    return session->loginThread.start([this, userName, password] { session->signIn(userName, password); });
}

bool ContentStatusHandler::isLoginRunning() const
{
    return session->loginThread.isRunning();
}

bool ContentStatusHandler::logout()
{
    session->eventTracker->logout();
    session->eventTracker->setUserId(0);
    // The capture is evaluated here, on the calling thread: the sign-in is forgotten before the
    // job starts. The job gets the old record, because the façade no longer has the token that the
    // backend must be told about.
    session->errands.start([this, ended = session->storedSignIn.forgetCurrent()] { session->api->userLogout(ended); });
    return true;
}

bool ContentStatusHandler::startCheckForUpdates()
{
    return session->checkForUpdatesThread.start([this] { session->makeRoutine().checkForUpdates(); });
}

bool ContentStatusHandler::isCheckForUpdatesRunning() const
{
    return session->checkForUpdatesThread.isRunning();
}

void ContentStatusHandler::startDownload(juce::int64 id, eDCType type, ContentDescription description)
{
    // Held across the start, so that a job that ends at once cannot look for its id in `fetch`
    // before the id has been inserted. A job that is not accepted leaves no entry.
    const std::scoped_lock guard(session->downloadsLock);

    if (session->errands.start([this, id, type, item = std::move(description)] { session->fetch(id, type, item); }))
        session->startingDownloads.insert(id);
}

bool ContentStatusHandler::isDownloadStarting(juce::int64 id) const
{
    const std::scoped_lock guard(session->downloadsLock);
    return session->startingDownloads.contains(id);
}

std::vector<RefusedDownload> ContentStatusHandler::takeRefusedDownloads()
{
    const std::scoped_lock guard(session->downloadsLock);
    // Swaps in an empty list under the lock, so each refusal is handed out once.
    return std::exchange(session->refusedDownloads, {});
}

TokensDescription ContentStatusHandler::loadTokens(bool& found)
{
    const auto stored = StoredSignIn::read();
    found = stored.has_value();

    // With nothing stored, the empty record still replaces whatever sign-in the façade and the
    // tracker had; `found` tells the two cases apart.
    auto tokens = stored.value_or(TokensDescription{});
    session->api->setTokens(tokens);
    session->eventTracker->setUserId(tokens.user_id);
    return tokens;
}

juce::String ContentStatusHandler::saveTokens(const TokensDescription& tokens)
{
    return StoredSignIn::write(tokens).getErrorMessage();
}

juce::File ContentStatusHandler::getTokensFile()
{
    return StoredSignIn::getFile();
}

} // namespace ostrel
