/*
 * Runs the server with one thread that accepts and another for each connection. An accepted socket
 * becomes a Client in the list; its thread waits while the server is silent, then receives a
 * request, records it, runs the handler and sends the reply. The mutex guards the handler and the
 * recorded requests, while flags and counters are atomic. The destructor touches the list only
 * after joining the acceptor.
 */
#include "tools/https/HttpsServer.h"

#include "tools/https/ServerConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace ostrel::tools
{
namespace
{

int listenOnLoopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));

    const int on = 1;
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Accepted sockets inherit this on Linux, so the single bytes of a trickled reply leave at
    // once.
    setsockopt(listener, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || listen(listener, SOMAXCONN) != 0)
    {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(listener);
        throw std::system_error(error, std::generic_category(), "Could not listen on port " + std::to_string(port));
    }

    return listener;
}

int portOf(int listener)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

/** For this thread and those it starts only, so that a client under test in the same process gets no such help. */
void blockBrokenPipeSignal()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    // Unblocked, the signal would by default end the process when a client leaves during a write;
    // now the write just fails.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

} // namespace

// Members are initialised in the order of their declaration, acceptor last, so its thread finds
// all the others ready.
HttpsServer::HttpsServer(Handler requestHandler, const Certificate& certificate, int wantedPort)
    : context(certificate.makeServerContext()), listener(listenOnLoopback(wantedPort)), port(portOf(listener)),
      handler(std::move(requestHandler)), acceptor([this] { acceptClients(); })
{}

HttpsServer::~HttpsServer()
{
    // The shutdown wakes a blocked accept, which must then find `closing` set. The socket is
    // closed after the join, so that its number cannot be reused while the acceptor still uses it.
    closing = true;
    shutdown(listener, SHUT_RDWR);
    acceptor.join();
    close(listener);

    // All are aborted before any is awaited, so they wind down side by side. Clearing the list
    // then joins each thread before its connection is destroyed, as `thread` is declared last.
    for (const auto& client : clients)
        client.connection->abort();

    clients.clear();
}

std::string HttpsServer::getHostAndPort() const
{
    return "127.0.0.1:" + std::to_string(port);
}

std::string HttpsServer::getUrl(std::string_view path) const
{
    return ("https://" + getHostAndPort()).append(path);
}

void HttpsServer::setHandler(Handler requestHandler)
{
    const std::scoped_lock guard(lock);
    handler = std::move(requestHandler);
}

std::vector<HttpRequest> HttpsServer::getRequests() const
{
    const std::scoped_lock guard(lock);
    return requests;
}

void HttpsServer::clearRequests()
{
    const std::scoped_lock guard(lock);
    requests.clear();
}

void HttpsServer::acceptClients()
{
    blockBrokenPipeSignal();

    while (!closing)
    {
        const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);

        if (accepted < 0)
            continue;

        ++openConnections;
        ++acceptedConnections;
        // Destroying a finished client joins its thread and closes its socket. Until the next
        // accept it stays in the list.
        clients.remove_if([](const Client& client) { return client.finished.load(); });

        // A list keeps its elements in place, so the thread's reference survives other clients
        // coming and going.
        auto& client = clients.emplace_back();
        client.connection = std::make_unique<ServerConnection>(accepted, *context);
        client.thread = std::jthread(
            [this, &client]
            {
                serve(*client.connection);
                client.connection->abort();
                --openConnections;
                // Must stay last: from here on the acceptor may remove this client.
                client.finished = true;
            });
    }
}

void HttpsServer::serve(ServerConnection& connection)
{
    if (!connection.stall([this] { return !silent; }))
        return;

    if (const auto request = connection.receive())
    {
        // Read before the request is recorded. A caller who sees the request and releases at once
        // turns 0 into 1, and the stall notices the difference.
        const int releasesBefore = releases;
        connection.send(recordAndAnswer(*request), [&] { return releases != releasesBefore; });
    }
}

HttpReply HttpsServer::recordAndAnswer(const HttpRequest& request)
{
    std::unique_lock guard(lock);
    requests.push_back(request);
    // A copy, called without the lock, so a handler may itself call setHandler or getRequests.
    const auto answer = handler;
    guard.unlock();

    try
    {
        auto reply = answer(request);
        return reply.bodyFile.empty() || is_regular_file(reply.bodyFile) ? reply : HttpReply::empty(404);
    }
    catch (const std::exception&)
    {
        return HttpReply::empty(500);
    }
}

} // namespace ostrel::tools
