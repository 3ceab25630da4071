#pragma once

#include "constants/ContentKinds.h"
#include "content/download/PreviewsUpdate.h"

#include <stop_token>

namespace ostrel
{

class OXAPIWrapper;
class Reporter;
class StoredSignIn;
class VeridomeDCParserDownloader;

/** One pass that checks the network, the backend and the sign-in, and then brings a signed-in user's content, news and
    update offer up to date. It blocks its thread, and ends early when it is stopped or the user signs out. */
class StartUpRoutine
{
public:
    /** What the routine works with. All of it outlives the run. */
    struct Services
    {
        OXAPIWrapper& api;
        VeridomeDCParserDownloader& downloader;
        StoredSignIn& storedSignIn;
        Reporter& reporter;
        std::stop_token stop;
    };

    explicit StartUpRoutine(Services servicesToUse) : services(std::move(servicesToUse)) {}

    void run();

    /** The last step, which the user can also ask for by itself. */
    void checkForUpdates();

private:
    bool confirmSignIn(bool isOnline);
    void updateContent();

    void updateBinauralProfiles();
    void updateSpacePreviews();
    void updateHeadphonePreviews();
    void fetchItems();
    void updateNews();
    void updateHeadphoneCompensations();

    void startDownload(juce::int64 id, eDCType type, const juce::String& link, const ContentDescription& description);
    bool shouldStop() const;

    const Services services;
    PreviewsUpdate spaces;
    PreviewsUpdate headphones;
};

} // namespace ostrel
