/*
 * Carries one request and one reply over a TLS socket with blocking calls, and can deliver the
 * reply badly on purpose. receive must come before send, because it performs the handshake. The
 * helpers report a failed or closed connection as false, which ends the transfer under way. Pauses
 * are spent polling the socket, so a stall or a trickle notices a client that leaves.
 */
#include "tools/https/ServerConnection.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ostrel::tools
{
namespace
{

constexpr std::size_t chunkSize = 16384;
constexpr int stallPollMilliseconds = 5;
constexpr int trickleMilliseconds = 50;
constexpr std::string_view endOfHead = "\r\n\r\n";

} // namespace

ServerConnection::ServerConnection(int acceptedSocket, SSL_CTX& context)
    : socket(acceptedSocket), tls(SSL_new(&context), SSL_free)
{
    // The TLS object does not own a socket set this way, so the destructor closes it.
    SSL_set_fd(tls.get(), socket);
}

ServerConnection::~ServerConnection()
{
    close(socket);
}

std::optional<HttpRequest> ServerConnection::receive()
{
    if (SSL_accept(tls.get()) != 1)
        return std::nullopt;

    std::string received;

    while (received.find(endOfHead) == std::string::npos)
        if (!readMore(received))
            return std::nullopt;

    auto request = HttpRequest::parseHead(received);

    if (!request)
        return std::nullopt;

    const auto bodySize = std::strtoull(request->header("Content-Length").value_or("0").c_str(), nullptr, 10);
    // Reads take whatever has arrived, so part of the body may already follow the head. With 100
    // of 250 bytes here, the loop below fetches the other 150.
    request->body = received.substr(received.find(endOfHead) + endOfHead.size());

    while (request->body.size() < bodySize)
        if (!readMore(request->body))
            return std::nullopt;

    return request;
}

void ServerConnection::send(const HttpReply& reply, const std::function<bool()>& isReleased)
{
    if (reply.delivery == Delivery::drop || (reply.delivery == Delivery::stall && !stall(isReleased)))
        return;

    std::istringstream text(reply.body);
    // With an empty path this merely fails to open, and `text` is used instead.
    std::ifstream file(reply.bodyFile, std::ios::binary);
    auto& body = reply.bodyFile.empty() ? static_cast<std::istream&>(text) : file;
    const std::size_t size = reply.bodyFile.empty() ? reply.body.size() : std::filesystem::file_size(reply.bodyFile);
    // Rounds down: 5 bytes go out as 2 and then 3. For 0 or 1, a stall in the body directly
    // follows the head.
    const auto half = size / 2;

    if (!write(reply.makeHead(size)))
        return;

    if (reply.delivery == Delivery::trickle)
        trickle(body, size);
    else if (reply.delivery == Delivery::cutShort)
        copy(body, half);
    else if (copy(body, half) && (reply.delivery != Delivery::stallInBody || stall(isReleased)))
        copy(body, size - half);

    // Also follows a body cut short, so the client has to notice the loss by the announced length.
    SSL_shutdown(tls.get());
}

bool ServerConnection::stall(const std::function<bool()>& isReleased) const
{
    // Asks first, so a stall that is already released does not wait. Otherwise the poll doubles as
    // the pause between questions.
    while (!isReleased())
        if (endsWithin(stallPollMilliseconds))
            return false;

    return true;
}

void ServerConnection::abort() const
{
    // Shutdown wakes a thread that blocks on the socket, and unlike close it keeps the number
    // taken while that thread may still use it.
    shutdown(socket, SHUT_RDWR);
}

bool ServerConnection::readMore(std::string& received)
{
    std::array<char, chunkSize> chunk{};
    std::size_t count = 0;

    if (SSL_read_ex(tls.get(), chunk.data(), chunk.size(), &count) != 1)
        return false;

    received.append(chunk.data(), count);
    return true;
}

bool ServerConnection::write(std::string_view bytes)
{
    std::size_t count = 0;
    // On a blocking socket this succeeds once all the bytes are written, so `count` needs no
    // check.
    return SSL_write_ex(tls.get(), bytes.data(), bytes.size(), &count) == 1;
}

bool ServerConnection::copy(std::istream& source, std::size_t size)
{
    std::array<char, chunkSize> chunk{};

    while (size > 0)
    {
        const auto count = std::min(size, chunk.size());

        // A file that has shrunk since its size was taken ends the copy here.
        if (!source.read(chunk.data(), static_cast<std::streamsize>(count)) || !write({chunk.data(), count}))
            return false;

        size -= count;
    }

    return true;
}

bool ServerConnection::trickle(std::istream& source, std::size_t size)
{
    // The pause is the wait for the client to leave, so 3 bytes take about 150 ms.
    for (; size > 0; --size)
        if (!copy(source, 1) || endsWithin(trickleMilliseconds))
            return false;

    return true;
}

bool ServerConnection::endsWithin(int milliseconds) const
{
    // Arriving data does not count, but an error or the peer closing its sending side does. A
    // result of 0 means that the time ran out.
    pollfd watched{socket, POLLRDHUP, 0};
    return poll(&watched, 1, milliseconds) > 0;
}

} // namespace ostrel::tools
