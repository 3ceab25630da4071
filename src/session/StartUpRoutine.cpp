#include "session/StartUpRoutine.h"

#include "content/VeridomeDCParserDownloader.h"
#include "session/OXAPIWrapper.h"
#include "session/Reporter.h"
#include "session/StoredSignIn.h"

namespace ostrel
{

void StartUpRoutine::run()
{
    const bool isOnline = services.api.checkInternetConnection();
    services.reporter.report(&ContentStatusListener::startUpRoutineStarted);

    // A backend that is out of service can say nothing about the sign-in, which therefore stays.
    const bool isOutOfService = isOnline && !services.api.checkBackendStatus();

    if (!isOutOfService && confirmSignIn(isOnline) && isOnline)
        updateContent();

    services.reporter.report(&ContentStatusListener::startUpRoutineFinished);
}

bool StartUpRoutine::confirmSignIn(bool isOnline)
{
    auto& api = services.api;
    const auto token = api.getTokens().token;
    const bool isRenewed = api.checkLoginStatus() && api.refreshTokens();

    if (isRenewed)
        services.storedSignIn.saveCurrent();

    if (isOnline ? isRenewed : api.isLoginStillValidOffline())
        return true;

    // The file stays, so that the next start asks again. A sign-in made since the question is not the one refused.
    if (!services.stop.stop_requested() && api.clearTokensIfStill(token))
        services.reporter.report(&ContentStatusListener::loginCallback, TokensDescription{});

    return false;
}

void StartUpRoutine::updateContent()
{
    constexpr std::array steps{
        &StartUpRoutine::updateBinauralProfiles,
        &StartUpRoutine::updateSpacePreviews,
        &StartUpRoutine::updateHeadphonePreviews,
        &StartUpRoutine::fetchItems,
        &StartUpRoutine::updateNews,
        &StartUpRoutine::updateHeadphoneCompensations,
        &StartUpRoutine::checkForUpdates,
    };

    for (const auto step : steps)
        if (!shouldStop())
            (this->*step)();
}

void StartUpRoutine::updateBinauralProfiles()
{
    const auto profiles = services.api.getBinauralProfiles();

    if (!profiles)
        return;

    juce::Array<juce::int64> listedIds;

    for (const auto& profile : *profiles)
    {
        startDownload(profile.ID, eDCType::BinauralProfiles, profile.zipFileLink, profile);
        listedIds.add(profile.ID);
    }

    services.reporter.report(&ContentStatusListener::binauralProfilesCallback, listedIds);
}

void StartUpRoutine::updateSpacePreviews()
{
    if (const auto listed = services.api.getRoomPreviews())
    {
        spaces = services.downloader.updateSpacePreviews(*listed, [this] { return shouldStop(); });
        services.reporter.report(&ContentStatusListener::previewsSpacesUpdatedCallback, spaces.changedFolders,
                                 spaces.listedIds);
    }
}

void StartUpRoutine::updateHeadphonePreviews()
{
    if (const auto listed = services.api.getHeadphonesPreviews())
    {
        headphones = services.downloader.updateHeadphonePreviews(*listed, [this] { return shouldStop(); });
        services.reporter.report(&ContentStatusListener::previewsHeadphonesUpdatedCallback, headphones.changedFolders,
                                 headphones.listedIds);
    }
}

void StartUpRoutine::fetchItems()
{
    for (const auto& [type, update] : {std::pair{eDCType::Spaces, &spaces}, {eDCType::Headphones, &headphones}})
        for (const auto& [sort, item] : update->itemsToFetch)
            if (!shouldStop())
                startDownload(item.id, type, services.api.getFullFileDownloadLink(item.id, type), item.description);
}

void StartUpRoutine::updateNews()
{
    if (const auto news = services.api.getLatestNews())
        services.downloader.updateNews(*news, [this] { return shouldStop(); });

    services.reporter.report(&ContentStatusListener::newsUpdatedCallback);
}

void StartUpRoutine::updateHeadphoneCompensations()
{
    const auto bundle = services.api.getHeadphoneCompensationsBundle();

    if (bundle && VeridomeDCParserDownloader::isNewerThanStoredBundle(*bundle))
        startDownload(bundle->ID, eDCType::CompensationsBundle, bundle->zipFileLink, *bundle);
}

void StartUpRoutine::checkForUpdates()
{
    if (const auto update = services.api.checkSoftwareUpdate())
        services.reporter.report(&ContentStatusListener::softwareUpdateCallback, *update);
}

void StartUpRoutine::startDownload(juce::int64 id, eDCType type, const juce::String& link,
                                   const ContentDescription& description)
{
    // Nobody asked for this download, so a refusal is not shown; the next run tries again.
    if (juce::StringArray errors; !shouldStop())
        services.downloader.startDownload(id, type, link, errors, description, [this] { return shouldStop(); });
}

bool StartUpRoutine::shouldStop() const
{
    return services.stop.stop_requested() || !services.api.hasToken();
}

} // namespace ostrel
