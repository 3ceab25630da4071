#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::tools
{

/** A request as the server received it. */
struct HttpRequest
{
    /** Reads the request line and the headers, up to the empty line. */
    static std::optional<HttpRequest> parseHead(std::string_view head);

    /** The value of a header, whatever the case of its name. */
    std::optional<std::string> header(std::string_view name) const;

    /** The value of a query parameter, percent-decoded. */
    std::optional<std::string> parameter(std::string_view name) const;

    std::string method;
    std::string path;                           ///< As sent, without the query.
    std::string query;                          ///< As sent, without the question mark.
    std::map<std::string, std::string> headers; ///< By lower-case name; repeated ones are joined with ", ".
    std::string body;
};

/** How a reply reaches the client, or fails to. A stall lasts until the client leaves or the server releases it. */
enum class Delivery
{
    whole,
    drop,        ///< Closes the connection without a word.
    cutShort,    ///< Announces the whole body, sends half of it and closes.
    stall,       ///< Sends nothing; once released, the whole reply.
    stallInBody, ///< Sends the head and half of the body; once released, the rest.
    trickle      ///< Sends the body a byte at a time, twenty a second.
};

/** What a handler answers. */
struct HttpReply
{
    /** A body of the type "application/json". */
    static HttpReply json(std::string text, int statusCode = 200);

    /** A body of any type. */
    static HttpReply content(std::string bytes, std::string type = "application/octet-stream");

    /** A body that is streamed from a file. */
    static HttpReply file(std::filesystem::path path, std::string type = "application/octet-stream");

    /** A status without a body. */
    static HttpReply empty(int statusCode);

    /** The same reply, delivered in another way. */
    HttpReply delivered(Delivery how) const;

    /** The status line and the headers, with the empty line. */
    std::string makeHead(std::size_t bodySize) const;

    int status = 200;
    std::optional<std::string> reason;          ///< The usual phrase of the status when not set.
    std::map<std::string, std::string> headers; ///< "Content-Length" and "Connection" are added unless given here.
    std::string body;
    std::filesystem::path bodyFile; ///< Stands in for `body` when not empty.
    Delivery delivery = Delivery::whole;
};

} // namespace ostrel::tools
