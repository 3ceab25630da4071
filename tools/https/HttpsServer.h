#pragma once

#include "tools/https/Certificate.h"
#include "tools/https/HttpMessages.h"

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace ostrel::tools
{

class ServerConnection;

/** A small HTTPS server on 127.0.0.1 that records what it is asked and can misbehave on purpose.

        Certificate::forThisProcess().trustThrough(folder / "certificate.pem");
        HttpsServer server([](const HttpRequest&) { return HttpReply::json("{}").delivered(Delivery::cutShort); });

    It listens from construction to destruction. Any thread may call, a handler too.
*/
class HttpsServer
{
public:
    /** Runs on the connection's own thread, so several calls may overlap. An exception becomes status 500. */
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /** Port 0 picks a free one. Throws when it cannot listen. */
    explicit HttpsServer(Handler requestHandler, const Certificate& certificate = Certificate::forThisProcess(),
                         int wantedPort = 0);

    /** Ends every connection and waits for the handlers. */
    ~HttpsServer();

    int getPort() const { return port; }

    /** "127.0.0.1:" and the port. */
    std::string getHostAndPort() const;

    /** The address of `path`, which begins with a slash. */
    std::string getUrl(std::string_view path = {}) const;

    /** Answers later requests with another handler. */
    void setHandler(Handler requestHandler);

    /** While set, connections are accepted and then hear nothing, not even the TLS handshake. */
    void setSilent(bool shouldBeSilent) { silent = shouldBeSilent; }

    /** Lets the stalled replies to all requests recorded so far go on. */
    void releaseStalls() { ++releases; }

    /** Every request so far, in order of arrival. A request is recorded before its handler runs. */
    std::vector<HttpRequest> getRequests() const;
    void clearRequests();

    /** How many TCP connections were accepted, with or without a request. */
    int getConnectionCount() const { return acceptedConnections; }

    /** How many of them are still being served or stalled. */
    int getOpenConnectionCount() const { return openConnections; }

private:
    struct Client
    {
        std::unique_ptr<ServerConnection> connection;
        std::atomic<bool> finished = false;
        std::jthread thread;
    };

    void acceptClients();
    void serve(ServerConnection& connection);
    HttpReply recordAndAnswer(const HttpRequest& request);

    const std::shared_ptr<ssl_ctx_st> context;
    const int listener;
    const int port;

    mutable std::mutex lock;
    Handler handler;
    std::vector<HttpRequest> requests;

    std::atomic<bool> closing = false;
    std::atomic<bool> silent = false;
    std::atomic<int> releases = 0;
    std::atomic<int> acceptedConnections = 0;
    std::atomic<int> openConnections = 0;

    std::list<Client> clients; ///< The acceptor's alone while it runs.
    std::thread acceptor;
};

} // namespace ostrel::tools
