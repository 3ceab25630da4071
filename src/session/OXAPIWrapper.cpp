/*
 * Turns the asynchronous backend client into blocking calls that yield a converted record or
 * nothing. Most requests go through Backend::ask, which adds the user agent, and from there to
 * Backend::await, which builds the request under `stateLock`, waits without it and turns
 * exceptions into an empty result. The sign-in record and the bearer header are two copies of one
 * state and change together under that lock. Because the lock is free during a request, a method
 * that acts on a reply must check that the sign-in is still the one it asked about.
 */
#include "session/OXAPIWrapper.h"

#include "api/api/AdsApi.h"
#include "api/api/BinauralprofilesApi.h"
#include "api/api/CompensationsApi.h"
#include "api/api/CompensationsbundleApi.h"
#include "api/api/HeadphonesApi.h"
#include "api/api/NewsApi.h"
#include "api/api/RoomsApi.h"
#include "api/api/StatusApi.h"
#include "api/api/TrackApi.h"
#include "api/api/UpdateApi.h"
#include "api/api/UserApi.h"
#include "platform/InstallationValues.h"
#include "session/backend/Connectivity.h"
#include "session/backend/Conversions.h"
#include "session/backend/UserAgent.h"

#include <atomic>
#include <mutex>
#include <new>

namespace ostrel
{
namespace
{

namespace api = org::openapitools::client::api;
namespace model = org::openapitools::client::model;

constexpr auto basePath = "/api/v5/ambirex";
// 28 days, which is 672 hours.
constexpr std::chrono::hours offlineGrace(28 * 24);

// The conversions build the product's records from a reply; an allocation that fails there fails the reply alone.

template <typename Reply, typename Convert>
auto convertOne(const std::optional<std::shared_ptr<Reply>>& reply, Convert convert)
    -> std::optional<decltype(convert(**reply))>
{
    // The reply is already here, so Backend::await no longer guards against exceptions; this block
    // keeps a failed allocation from reaching the caller.
    try
    {
        return reply ? std::optional(convert(**reply)) : std::nullopt;
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}

// Gives the whole listing or nothing. If memory runs out at the third of three elements, the
// result is empty rather than two records, since a shortened list would make the third item look
// withdrawn. A reply with no elements gives an empty vector, which is not the same as no reply.
template <typename Element, typename Record>
std::optional<std::vector<Record>> convertAll(const std::optional<model::Models<Element>>& reply,
                                              Record (*convert)(const Element&))
{
    if (!reply)
        return std::nullopt;

    try
    {
        std::vector<Record> records;
        records.reserve(reply->size());

        for (const auto& element : *reply)
            records.push_back(convert(*element));

        return records;
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}

} // namespace

struct OXAPIWrapper::Backend
{
    explicit Backend(const juce::String& wrapperType)
    {
        // Describing the machine reads files, which is not worth it with nobody to tell.
        if (host.empty())
            return;

        userAgent = wire::toText(buildUserAgent(wrapperType));
        configuration->setUserAgent(userAgent);
        configuration->setBaseUrl(org::openapitools::client::toText("https://" + host + basePath));
    }

    /** Has `start` build a request under the lock, and waits without it. Gives the reply, or else fills `error`. */
    template <typename Start>
    auto await(Start start, std::string* error = nullptr) -> std::optional<decltype(start().get())>
    {
        // Without a host the constructor has set no base address, so no request may be built.
        // `error` is left untouched.
        if (host.empty())
            return std::nullopt;

        try
        {
            // The lock covers building the request, which depends on the configuration's headers.
            // `start` must not call anything that locks `stateLock`, such as getTokens, because
            // this mutex cannot be locked twice by one thread.
            std::unique_lock guard(stateLock);
            const auto task = start();
            // Released before the wait, or getTokens and getInfoText would block for as long as
            // the backend takes to answer.
            guard.unlock();
            // A failed request rethrows its exception here, and the handler below turns it into an
            // empty result.
            return task.get();
        }
        catch (const std::exception& exception)
        {
            if (error != nullptr)
                *error = exception.what();

            return std::nullopt;
        }
    }

    /** The same for an operation that takes the user agent and `arguments`. */
    template <typename Endpoint, typename Operation, typename... Arguments>
    auto ask(Operation Endpoint::*operation, const Arguments&... arguments)
    {
        // Capturing by reference is enough, since `await` calls this before it returns and does
        // not keep it.
        return await([&] { return (Endpoint(client).*operation)(userAgent, arguments...); });
    }

    // These two need the lock.

    void setBearer(const juce::String& token)
    {
        configuration->getDefaultHeaders()[web::http::header_names::authorization] = wire::toText("Bearer " + token);
    }

    void forgetSignIn()
    {
        // The header must go with the record, or later requests would still carry the old token.
        tokens = {};
        configuration->getDefaultHeaders().erase(web::http::header_names::authorization);
    }

    const std::string host = platform::getBackendHost();
    const std::vector<std::string> resolvers = platform::getResolvers();
    const std::shared_ptr<api::ApiConfiguration> configuration = std::make_shared<api::ApiConfiguration>();
    const std::shared_ptr<const api::ApiClient> client = std::make_shared<api::ApiClient>(configuration);
    wire::Text userAgent;
    std::stop_source probesStop;
    // Atomic rather than guarded, so a probe in progress never holds up isOnline.
    std::atomic<bool> online = false;

    /** Guards what follows, and the configuration's headers. */
    std::mutex stateLock;
    TokensDescription tokens;
    bool backendOk = false;
    juce::String infoText;
};

OXAPIWrapper::OXAPIWrapper(const juce::String& wrapperType) : backend(std::make_unique<Backend>(wrapperType)) {}

OXAPIWrapper::~OXAPIWrapper() = default;

void OXAPIWrapper::cancelRequests()
{
    // Two separate steps, because the connection probes do not go through the client and watch
    // this stop token instead.
    backend->probesStop.request_stop();
    backend->client->cancelRequests();
}

bool OXAPIWrapper::hasBackend() const
{
    return !backend->host.empty();
}

bool OXAPIWrapper::isOnline() const
{
    return backend->online;
}

bool OXAPIWrapper::getInfoText(juce::String& text) const
{
    const std::scoped_lock guard(backend->stateLock);
    text = backend->infoText;
    return backend->backendOk;
}

bool OXAPIWrapper::hasToken() const
{
    return getTokens().token.isNotEmpty();
}

TokensDescription OXAPIWrapper::getTokens() const
{
    const std::scoped_lock guard(backend->stateLock);
    return backend->tokens;
}

void OXAPIWrapper::setTokens(const TokensDescription& tokens)
{
    const std::scoped_lock guard(backend->stateLock);
    backend->tokens = tokens;
    backend->setBearer(tokens.token);
}

void OXAPIWrapper::clearTokens()
{
    const std::scoped_lock guard(backend->stateLock);
    backend->forgetSignIn();
}

bool OXAPIWrapper::clearTokensIfStill(const juce::String& token)
{
    // Comparing and clearing share one lock. If a caller found token A invalid while a new sign-in
    // stored B, the comparison fails and B survives.
    const std::scoped_lock guard(backend->stateLock);

    if (backend->tokens.token != token)
        return false;

    backend->forgetSignIn();
    return true;
}

bool OXAPIWrapper::isLoginStillValidOffline(juce::Time now) const
{
    const auto tokens = getTokens();
    // The age comes from the record's own time stamp. A sign-in 671 hours old passes, one of
    // exactly 672 hours does not, and without a token the age does not matter.
    const std::chrono::milliseconds age(now.toMilliseconds()
                                        - juce::Time::fromISO8601(tokens.timeStamp).toMilliseconds());
    return tokens.token.isNotEmpty() && age < offlineGrace;
}

bool OXAPIWrapper::checkInternetConnection()
{
    const auto accepts = [this](const std::string& target)
    { return acceptsConnection(target, backend->probesStop.get_token()); };

    // Tries the backend's host first and the resolvers only if that fails, stopping at the first
    // that accepts. A backend that is down can thus still leave the result true;
    // checkBackendStatus tells that case apart.
    return backend->online =
               hasBackend() && (accepts(backend->host) || std::ranges::any_of(backend->resolvers, accepts));
}

bool OXAPIWrapper::checkBackendStatus()
{
    std::string error;
    // Uses `await` directly, since this operation takes no user agent and the error text is
    // wanted.
    const auto status = backend->await([this] { return api::StatusApi(backend->client).statusMessage(); }, &error);

    const std::scoped_lock guard(backend->stateLock);
    // The text and the verdict are set under one lock, so getInfoText never pairs a new text with
    // an old verdict. A reply with a message stores it and gives false; a failed request stores
    // its error and gives false; an empty message gives true.
    backend->infoText = status ? wire::fromText((*status)->message.get()) : wire::fromUtf8(error);
    backend->backendOk = status && (*status)->message.get().empty();
    return backend->backendOk;
}

TokensDescription OXAPIWrapper::userLogin(const juce::String& userName, const juce::String& password)
{
    const auto credentials = std::make_shared<model::UserLoginInfo>();
    credentials->username.set(wire::toText(userName));
    credentials->password.set(wire::toText(password));

    const auto reply = backend->ask(&api::UserApi::userLogin, credentials);
    // A missing reply and a reply that does not convert both end as an empty record. It is made
    // current as well, so a failed attempt also replaces an earlier sign-in.
    auto signIn = (reply ? wire::convertSignIn(**reply, userName) : std::nullopt).value_or(TokensDescription{});
    setTokens(signIn);
    return signIn;
}

bool OXAPIWrapper::checkLoginStatus() const
{
    // No request is made without a token. A failed request gives false just as a status of 0 does,
    // so false alone does not prove that the backend rejected the sign-in.
    const auto reply = hasToken() ? backend->ask(&api::UserApi::userLoginstatus) : std::nullopt;
    return reply && (*reply)->status.get() != 0;
}

bool OXAPIWrapper::refreshTokens()
{
    // Works on a snapshot, as the sign-in may change while the request is under way. The
    // conversion receives it together with the reply.
    const auto held = getTokens();
    const auto request = std::make_shared<model::RefreshRequest>();
    request->token.set(wire::toText(held.token));

    const auto reply = held.token.isNotEmpty() ? backend->ask(&api::UserApi::userRefresh, request) : std::nullopt;
    const auto renewed = reply ? wire::convertRefresh(**reply, held) : std::nullopt;
    const std::scoped_lock guard(backend->stateLock);

    // If the request was made for token A and a login has stored B meanwhile, the renewal of A is
    // dropped. The lock taken above is held until the new record and header are both in place.
    if (!renewed || backend->tokens.token != held.token)
        return false;

    backend->tokens = *renewed;
    backend->setBearer(renewed->token);
    return true;
}

bool OXAPIWrapper::userLogout(const TokensDescription& signIn) const
{
    // Runs under the lock taken in `await`, so no other request can be built while the headers
    // carry this token.
    const auto startWithItsToken = [&]
    {
        auto& headers = backend->configuration->getDefaultHeaders();
        // Keeps a copy of the headers and puts it back when the lambda ends, even by an exception.
        // The request has to be started before that, which is why it is part of the return
        // expression.
        const juce::ScopedValueSetter<api::Parameters> restore(headers, headers);
        backend->setBearer(signIn.token);
        // The operation's task has no value, and `await` needs one to put into its optional. The
        // continuation supplies true and is skipped when the request fails, so an empty result
        // means failure.
        return api::UserApi(backend->client).userLogout(backend->userAgent).then([] { return true; });
    };

    return backend->await(startWithItsToken).has_value();
}

std::optional<std::vector<SpaceContentDescription>> OXAPIWrapper::getRoomPreviews() const
{
    return convertAll(backend->ask(&api::RoomsApi::findAllRooms), wire::convertRoomPreview);
}

std::optional<std::vector<HeadphonesContentDescription>> OXAPIWrapper::getHeadphonesPreviews() const
{
    return convertAll(backend->ask(&api::HeadphonesApi::findAllHeadphoneEmulations), wire::convertHeadphonePreview);
}

juce::String OXAPIWrapper::getFullFileDownloadLink(juce::int64 id, eDCType type) const
{
    if (type != eDCType::Spaces && type != eDCType::Headphones)
        return {};

    // The two operations take different parameters, so `ask` does not fit both.
    const auto reply = backend->await(
        [&]
        {
            return type == eDCType::Spaces ? api::RoomsApi(backend->client).downloadRoomData(id, backend->userAgent)
                                           : api::HeadphonesApi(backend->client).downloadHeadphoneEmulationData(id);
        });

    return reply ? wire::toWebLink((*reply)->zipFileLink.get()) : juce::String();
}

std::optional<std::vector<BinauralProfileDescription>> OXAPIWrapper::getBinauralProfiles() const
{
    auto profiles =
        convertAll(backend->ask(&api::BinauralprofilesApi::findAllBinauralProfiles), wire::convertBinauralProfile);

    // Drops profiles that are neither the default nor the user's own. When the request failed
    // there is no list to filter, and the empty result is passed on.
    if (profiles)
        std::erase_if(*profiles,
                      [](const auto& profile) { return !profile.isDefaultProfile && !profile.isUserProfile; });

    return profiles;
}

std::optional<HeadphoneCompensationBundleDescription> OXAPIWrapper::getHeadphoneCompensationsBundle() const
{
    const auto bundles = backend->ask(&api::CompensationsbundleApi::findCompensationsBundle);
    // An empty list must be caught before `front()`, which requires an element. The caller sees
    // the same empty result as after a failed request.
    if (!bundles || bundles->empty())
        return std::nullopt;

    return convertOne(std::optional(bundles->front()), wire::convertBundle);
}

std::optional<std::vector<HeadphoneCompensationDescription>> OXAPIWrapper::getHeadphoneCompensations() const
{
    return convertAll(backend->ask(&api::CompensationsApi::findAllCompensations), wire::convertCompensation);
}

std::optional<AdsDescription> OXAPIWrapper::updateAds() const
{
    return convertOne(backend->ask(&api::AdsApi::getAds), wire::convertAds);
}

std::optional<NewsDescription> OXAPIWrapper::getLatestNews() const
{
    return convertOne(backend->ask(&api::NewsApi::getNews), wire::convertNews);
}

std::optional<SoftwareUpdateDescription> OXAPIWrapper::checkSoftwareUpdate() const
{
    return convertOne(backend->ask(&api::UpdateApi::getUpdate), wire::convertUpdate);
}

void OXAPIWrapper::sendLogInTrackEventSync(int userId) const
{
    // The result is dropped on purpose: `ask` has already absorbed a failed request, so tracking
    // cannot disturb the caller. It still waits for the reply.
    backend->ask(&api::TrackApi::trackEvent, wire::makeEvent(model::TrackEvent::Event_typeEnum::login, userId));
}

void OXAPIWrapper::sendLogOutTrackEventSync(int userId) const
{
    backend->ask(&api::TrackApi::trackEvent, wire::makeEvent(model::TrackEvent::Event_typeEnum::logout, userId));
}

void OXAPIWrapper::sendSelectContentTrackEventSync(const ContentDescription& content, int userId) const
{
    // No event is made for some content, and then no request is sent.
    if (const auto event = wire::makeSelectionEvent(content, userId))
        backend->ask(&api::TrackApi::trackEvent, event);
}

void OXAPIWrapper::sendSessionLegnthEventSync(int userId, int sessionSeconds, int bypassSeconds) const
{
    backend->ask(&api::TrackApi::trackEvent, wire::makeTimerEvent(userId, sessionSeconds, bypassSeconds));
}

} // namespace ostrel
