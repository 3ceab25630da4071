#include "tools/backend/BackendStandIn.h"

#include "storage/Json.h"
#include "tools/backend/Account.h"
#include "tools/backend/Offer.h"
#include "tools/backend/RequestKeys.h"

#include <cstdlib>

namespace ostrel::tools
{

// `lock` guards the offer, the interceptors and the records; `serverLock` guards only the server's
// existence. They are separate because vanish() destroys the server, and so waits for its threads,
// while holding `serverLock`: a thread in serve() must still be able to take `lock` and finish.
struct BackendStandIn::Implementation
{
    void listen()
    {
        const std::scoped_lock guard(serverLock);
        // The first call passes port 0, for which the system picks a free one. The result is kept,
        // so a later call asks for that same port. Does nothing while a server is running.
        if (!server)
            port = server
                       .emplace([this](const HttpRequest& request) { return serve(request); },
                                Certificate::forThisProcess(), port)
                       .getPort();
    }

    HttpReply serve(const HttpRequest& request)
    {
        const auto match = findRoute(request);

        std::unique_lock guard(lock);
        // Comes before the check for a route, so that requests answered with 404 are on record
        // too.
        requests.push_back(request);
        if (!match)
            return HttpReply::empty(404);

        // A step without an interceptor yields an empty function, and its reply goes out as it is.
        const auto interceptor = interceptors[match->route.step];
        const auto currentOffer = offer;
        guard.unlock();

        auto reply = answer(*match, request, currentOffer);
        return interceptor ? interceptor(request, std::move(reply)) : reply;
    }

    HttpReply answer(const RouteMatch& match, const HttpRequest& request, const Offer& currentOffer)
    {
        // The refusal is an ordinary reply, so the interceptor of the step still gets to see and
        // replace it.
        if (match.route.needsSignIn && !account.isSignedIn(request))
            return HttpReply::json(R"({"message": "Not signed in."})", 401);

        switch (match.route.step)
        {
            case Step::login:
                return account.logIn(request);
            case Step::loginStatus:
                return account.getStatus(request);
            case Step::refresh:
                return account.refresh();
            case Step::logout:
                return account.logOut(request);
            case Step::event:
                return recordEvent(request);
            default:
                return currentOffer.answer(match.route.step, match.id, request);
        }
    }

    HttpReply recordEvent(const HttpRequest& request)
    {
        juce::var data;
        // A member missing from the JSON reads as a void value, which fails these comparisons
        // without a check of its own.
        if (parseJson(request.parameter("data").value_or(""), data, getRequestKeys()).failed()
            || !data["event"].isString() || data["properties"]["token"].toString() != analyticsToken)
            return HttpReply::json(R"({"error":"not an event of this project","status":0})");

        const std::scoped_lock guard(lock);
        events.push_back({data["event"], data["properties"]});
        return HttpReply::json(R"({"error":null,"status":1})");
    }

    Account account;

    std::mutex lock;
    Offer offer;
    std::map<Step, Interceptor> interceptors;
    std::vector<HttpRequest> requests;
    std::vector<Event> events;

    std::mutex serverLock;
    // Atomic because getHostAndPort() reads it without `serverLock`. It outlives the server, which
    // lets reappear() use it again.
    std::atomic<int> port = 0;
    std::optional<HttpsServer> server; ///< Last, so that its threads end first.
};

BackendStandIn::BackendStandIn(double pictureDetail) : implementation(std::make_unique<Implementation>())
{
    // Has to come first, as the port in the base URL is known only once the server listens.
    implementation->listen();

    const std::scoped_lock guard(implementation->lock);
    auto& offer = implementation->offer;
    offer.baseUrl = getUrl({});
    offer.pictureDetail = pictureDetail;
    offer.automatic = {StandInIds::automaticSpace, StandInIds::automaticHeadphones};
    offer.newsId = StandInIds::news;
    offer.newestVersion = "2.1.0";
}

BackendStandIn::~BackendStandIn() = default;

void BackendStandIn::useInThisProcess(const juce::File& folder) const
{
    // The certificate file needs the folder to exist.
    folder.createDirectory();
    Certificate::forThisProcess().trustThrough(folder.getChildFile("stand-in.pem").getFullPathName().toStdString());
    // The environment belongs to the whole process, so no other thread may be reading it during
    // these calls. Children started later inherit it.
    setenv("AMBIREX_BACKEND_HOST", getHostAndPort().c_str(), 1);
    setenv("AMBIREX_ANALYTICS_HOST", getHostAndPort().c_str(), 1);
    setenv("AMBIREX_ANALYTICS_TOKEN", analyticsToken, 1);
    setenv("AMBIREX_RESOLVERS", "", 1);
}

std::string BackendStandIn::getHostAndPort() const
{
    return "127.0.0.1:" + std::to_string(implementation->port);
}

std::string BackendStandIn::getUrl(std::string_view path) const
{
    return "https://" + getHostAndPort() + std::string(path);
}

void BackendStandIn::bumpVersion(int id)
{
    const std::scoped_lock guard(implementation->lock);
    reviseItem(implementation->offer.catalogue, id);
    // The caller goes on using the same constant: after two bumps of 5001 the offer's item is
    // 5003.
    if (id == StandInIds::news)
        ++implementation->offer.newsId;
}

void BackendStandIn::setListed(int id, bool isListed)
{
    const std::scoped_lock guard(implementation->lock);
    // Erasing first makes repeated calls harmless. Only the listing looks at this set; links and
    // packages of an unlisted item are still served.
    implementation->offer.unlisted.erase(id);
    if (!isListed)
        implementation->offer.unlisted.insert(id);
}

void BackendStandIn::setAutoDownload(int id, bool isAutomatic)
{
    const std::scoped_lock guard(implementation->lock);
    implementation->offer.automatic.erase(id);
    if (isAutomatic)
        implementation->offer.automatic.insert(id);
}

void BackendStandIn::setNewestVersion(const juce::String& version)
{
    const std::scoped_lock guard(implementation->lock);
    implementation->offer.newestVersion = version;
}

void BackendStandIn::setMaintenanceMessage(const juce::String& message)
{
    const std::scoped_lock guard(implementation->lock);
    implementation->offer.maintenanceMessage = message;
}

void BackendStandIn::revokeTokens()
{
    implementation->account.revokeTokens();
}

void BackendStandIn::setFault(Step step, Fault fault)
{
    intercept(step, [fault](const HttpRequest&, HttpReply reply) { return spoil(std::move(reply), fault); });
}

void BackendStandIn::setReply(Step step, HttpReply reply)
{
    // The right reply is still worked out and then dropped, so a sign-out or an event takes effect
    // even when the client is told otherwise.
    intercept(step, [lie = std::move(reply)](const HttpRequest&, const HttpReply&) { return lie; });
}

void BackendStandIn::intercept(Step step, Interceptor interceptor)
{
    const std::scoped_lock guard(implementation->lock);
    implementation->interceptors[step] = std::move(interceptor);
}

void BackendStandIn::clearFaults()
{
    {
        // The interceptors go first, so that a request arriving after the release does not meet
        // the old fault. The inner scope ends before `serverLock` is taken, which keeps the two
        // locks from being held together.
        const std::scoped_lock guard(implementation->lock);
        implementation->interceptors.clear();
    }
    releaseStalls();
}

void BackendStandIn::releaseStalls()
{
    const std::scoped_lock guard(implementation->serverLock);
    if (implementation->server)
        implementation->server->releaseStalls();
}

void BackendStandIn::vanish()
{
    const std::scoped_lock guard(implementation->serverLock);
    // Only the server goes; the offer, the sign-ins, the interceptors and the records stay for
    // reappear().
    implementation->server.reset();
}

void BackendStandIn::reappear()
{
    implementation->listen();
}

std::vector<HttpRequest> BackendStandIn::getRequests() const
{
    const std::scoped_lock guard(implementation->lock);
    return implementation->requests;
}

std::vector<HttpRequest> BackendStandIn::getRequests(Step step) const
{
    auto requests = getRequests();
    std::erase_if(requests,
                  [step](const HttpRequest& request)
                  {
                      // The record holds no step, so the route is looked up again. Requests
                      // without a route belong to no step and drop out.
                      const auto match = findRoute(request);
                      return !match || match->route.step != step;
                  });
    return requests;
}

std::vector<BackendStandIn::Event> BackendStandIn::getEvents() const
{
    const std::scoped_lock guard(implementation->lock);
    return implementation->events;
}

void BackendStandIn::clearRecords()
{
    const std::scoped_lock guard(implementation->lock);
    implementation->requests.clear();
    implementation->events.clear();
}

int BackendStandIn::getConnectionCount() const
{
    const std::scoped_lock guard(implementation->serverLock);
    return implementation->server ? implementation->server->getConnectionCount() : 0;
}

int BackendStandIn::getOpenConnectionCount() const
{
    const std::scoped_lock guard(implementation->serverLock);
    return implementation->server ? implementation->server->getOpenConnectionCount() : 0;
}

} // namespace ostrel::tools
