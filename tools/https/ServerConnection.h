#pragma once

#include "tools/https/HttpMessages.h"

#include <functional>
#include <istream>
#include <memory>
#include <optional>

struct ssl_ctx_st;
struct ssl_st;

namespace ostrel::tools
{

/** One accepted socket, which carries one request and its reply. Everything but abort is for one thread, and blocks. */
class ServerConnection
{
public:
    /** Takes the socket over. */
    ServerConnection(int acceptedSocket, ssl_ctx_st& context);
    ~ServerConnection();

    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    /** Shakes hands and reads the request; nothing when the client leaves, distrusts us or speaks no HTTP. */
    std::optional<HttpRequest> receive();

    /** Sends the reply in the way that it asks for. A stall lasts until `isReleased` gives true. */
    void send(const HttpReply& reply, const std::function<bool()>& isReleased);

    /** Keeps silent until `isReleased` gives true; false when the connection ended first. */
    bool stall(const std::function<bool()>& isReleased) const;

    /** Any thread. Ends the connection, so that the other operations return. */
    void abort() const;

private:
    bool readMore(std::string& received);
    bool write(std::string_view bytes);
    bool copy(std::istream& source, std::size_t size);
    bool trickle(std::istream& source, std::size_t size);
    bool endsWithin(int milliseconds) const;

    const int socket;
    const std::unique_ptr<ssl_st, void (*)(ssl_st*)> tls;
};

} // namespace ostrel::tools
