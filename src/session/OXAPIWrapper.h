#pragma once

#include "content/records/ContentDescription.h"
#include "content/records/TokensDescription.h"
#include "session/SoftwareUpdateDescription.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

namespace ostrel
{

/** The blocking façade over the backend client. It keeps the sign-in and the bearer header that goes with it.

    Any thread may call. What asks the backend waits for the reply, and so is not for the message thread; it never
    throws, and gives false or nothing when the request fails. With no backend configured, every request fails without
    a connection being opened. Links that come from the backend are http or https addresses, or empty.
*/
class OXAPIWrapper
{
public:
    /** `wrapperType` is "Standalone" or "VST3" and goes into the User-Agent. Starts no thread. */
    explicit OXAPIWrapper(const juce::String& wrapperType);
    ~OXAPIWrapper();

    /** Ends the probes and requests under way at once, and makes all later ones fail. */
    void cancelRequests();

    // What is known; none of these waits.

    /** Whether this installation has a backend at all. */
    bool hasBackend() const;

    /** The outcome of the last checkInternetConnection; false until then. */
    bool isOnline() const;

    /** The outcome of the last checkBackendStatus; `text` receives the backend's message or the request's error. */
    bool getInfoText(juce::String& text) const;

    /** Whether somebody is signed in. */
    bool hasToken() const;

    /** The current sign-in; empty when there is none. */
    TokensDescription getTokens() const;

    /** Replaces the sign-in and the bearer header. */
    void setTokens(const TokensDescription& tokens);

    /** Forgets the sign-in and the bearer header. */
    void clearTokens();

    /** The same, unless the token is no longer `token`; tells whether it did. */
    bool clearTokensIfStill(const juce::String& token);

    /** Whether the backend confirmed the sign-in less than 28 days before `now`. */
    bool isLoginStillValidOffline(juce::Time now = juce::Time::getCurrentTime()) const;

    // Connectivity and sign-in

    /** Whether the backend's host or one of the further probe targets accepts a TCP connection. */
    bool checkInternetConnection();

    /** Whether the backend answers, and has no message such as a maintenance notice. */
    bool checkBackendStatus();

    /** Makes the outcome the current sign-in and returns it; it is empty after a failure. */
    TokensDescription userLogin(const juce::String& userName, const juce::String& password);

    /** Whether the backend still accepts the current sign-in. */
    bool checkLoginStatus() const;

    /** Exchanges the token and the links for new ones, unless the sign-in was replaced or cleared meanwhile. */
    bool refreshTokens();

    /** Ends `signIn` at the backend. It need no longer be the current sign-in, which stays as it is. */
    bool userLogout(const TokensDescription& signIn) const;

    // Content

    /** The catalogue of spaces as preview records, in the backend's order. */
    std::optional<std::vector<SpaceContentDescription>> getRoomPreviews() const;

    /** The catalogue of headphone emulations as preview records, in the backend's order. */
    std::optional<std::vector<HeadphonesContentDescription>> getHeadphonesPreviews() const;

    /** The address of the package of a space or a headphone emulation; empty for other kinds and after a failure. */
    juce::String getFullFileDownloadLink(juce::int64 id, eDCType type) const;

    /** The default profile and the user's own ones. */
    std::optional<std::vector<BinauralProfileDescription>> getBinauralProfiles() const;

    /** The first bundle that the backend lists. */
    std::optional<HeadphoneCompensationBundleDescription> getHeadphoneCompensationsBundle() const;

    /** The compensations one by one, without their data. */
    std::optional<std::vector<HeadphoneCompensationDescription>> getHeadphoneCompensations() const;

    /** The catalogue of advertisements; each `img` is the address of a picture. */
    std::optional<AdsDescription> updateAds() const;

    /** The current news item; its `ImgName` is the address of its picture. */
    std::optional<NewsDescription> getLatestNews() const;

    /** The latest released version. */
    std::optional<SoftwareUpdateDescription> checkSoftwareUpdate() const;

    // The backend's own usage tracking. Replies and failures are ignored.

    /** Sends a "login" event. */
    void sendLogInTrackEventSync(int userId) const;

    /** Sends a "logout" event. */
    void sendLogOutTrackEventSync(int userId) const;

    /** Sends a "select_content" event, unless `content` is empty or a news item. */
    void sendSelectContentTrackEventSync(const ContentDescription& content, int userId) const;

    /** Sends a "timer" event with the two durations. */
    void sendSessionLegnthEventSync(int userId, int sessionSeconds, int bypassSeconds) const;

private:
    /** Keeps the HTTP library out of this header. */
    struct Backend;
    const std::unique_ptr<Backend> backend;
};

} // namespace ostrel
