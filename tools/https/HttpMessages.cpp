/*
 * Turns the text of an HTTP/1 request head into an HttpRequest, and an HttpReply into the text of
 * its head. Parsing cuts pieces off the front of a string_view with takeUntil and copies what it
 * keeps. Queries stay encoded until a single value is asked for. Bodies are neither read nor sent
 * here: a reply carries its bytes or a file path, and makeHead is told the size.
 */
#include "tools/https/HttpMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ostrel::tools
{
namespace
{

constexpr std::string_view endOfLine = "\r\n";

/** Removes everything up to and including `separator` from `text`, and returns what stood before it. */
std::string_view takeUntil(std::string_view& text, std::string_view separator)
{
    // Without the separator, find gives npos, so the whole text is taken and the clamp below
    // leaves it empty. The loops that call this end that way.
    const auto taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(text.size(), taken.size() + separator.size()));
    return taken;
}

std::string toLowerCase(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trim(std::string_view text)
{
    // With nothing but blanks, this empties the text, and below npos + 1 wraps to 0, which gives
    // an empty result.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

std::string percentDecode(std::string_view text)
{
    std::string result(takeUntil(text, "%"));

    while (!text.empty())
    {
        // Each piece starts right after a percent sign. For "%20b" it is "20b": at most two digits
        // are read, giving a space, and "b" is appended as it stands.
        const auto piece = takeUntil(text, "%");
        unsigned char byte = 0;
        const auto* rest = std::from_chars(piece.data(), piece.data() + piece.substr(0, 2).size(), byte, 16).ptr;
        result += static_cast<char>(byte);
        result.append(rest, piece.data() + piece.size());
    }

    return result;
}

std::string usualReason(int status)
{
    static const std::map<int, std::string> reasons{
        {200, "OK"},           {204, "No Content"},          {302, "Found"},     {400, "Bad Request"},
        {401, "Unauthorized"}, {403, "Forbidden"},           {404, "Not Found"}, {500, "Internal Server Error"},
        {502, "Bad Gateway"},  {503, "Service Unavailable"},
    };

    const auto found = reasons.find(status);
    return found != reasons.end() ? found->second : "Other";
}

} // namespace

std::optional<HttpRequest> HttpRequest::parseHead(std::string_view head)
{
    HttpRequest request;
    auto requestLine = takeUntil(head, endOfLine);
    request.method = takeUntil(requestLine, " ");
    auto target = takeUntil(requestLine, " ");
    request.path = takeUntil(target, "?");
    request.query = target;

    // Once "GET /a?b=1 HTTP/1.1" has lost its method and target, the version is left. With too few
    // parts nothing is left, and the head is refused.
    if (!requestLine.starts_with("HTTP/1."))
        return std::nullopt;

    // An exhausted head also yields an empty line, so the loop ends even if the closing line is
    // absent.
    for (auto line = takeUntil(head, endOfLine); !line.empty(); line = takeUntil(head, endOfLine))
    {
        // Cutting off the name leaves the value in `line`. "A: 1" followed by "a: 2" gives "1, 2"
        // under "a".
        const auto [entry, isNew] = request.headers.try_emplace(toLowerCase(takeUntil(line, ":")));
        entry->second.append(isNew ? "" : ", ").append(trim(line));
    }

    return request;
}

std::optional<std::string> HttpRequest::header(std::string_view name) const
{
    const auto found = headers.find(toLowerCase(name));
    return found != headers.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<std::string> HttpRequest::parameter(std::string_view name) const
{
    // The first match wins, and names are compared undecoded. A name without "=" gives an empty
    // value, not nothing.
    for (std::string_view rest = query; !rest.empty();)
        if (auto pair = takeUntil(rest, "&"); takeUntil(pair, "=") == name)
            return percentDecode(pair);

    return std::nullopt;
}

HttpReply HttpReply::json(std::string text, int statusCode)
{
    auto reply = content(std::move(text), "application/json");
    reply.status = statusCode;
    return reply;
}

HttpReply HttpReply::content(std::string bytes, std::string type)
{
    HttpReply reply;
    reply.body = std::move(bytes);
    reply.headers["Content-Type"] = std::move(type);
    return reply;
}

HttpReply HttpReply::file(std::filesystem::path path, std::string type)
{
    auto reply = content({}, std::move(type));
    reply.bodyFile = std::move(path);
    return reply;
}

HttpReply HttpReply::empty(int statusCode)
{
    HttpReply reply;
    reply.status = statusCode;
    return reply;
}

HttpReply HttpReply::delivered(Delivery how) const
{
    auto reply = *this;
    reply.delivery = how;
    return reply;
}

std::string HttpReply::makeHead(std::size_t bodySize) const
{
    auto allHeaders = headers;
    allHeaders.try_emplace("Content-Length", std::to_string(bodySize));
    allHeaders.try_emplace("Connection", "close");

    auto head = "HTTP/1.1 " + std::to_string(status) + " " + reason.value_or(usualReason(status));

    // Each header begins by ending the line before it, so the two line ends added last close the
    // final header and make the empty line.
    for (const auto& [name, value] : allHeaders)
        head.append(endOfLine).append(name).append(": ").append(value);

    return head.append(endOfLine).append(endOfLine);
}

} // namespace ostrel::tools
