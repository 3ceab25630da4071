/*
 * Turns an Operation into a request and its reply into checked text. callForText fills in path,
 * headers and body and hands them to the client. The reply then goes to takeText, which yields the
 * body or fails the task with an ApiException.
 */
#include "api/api/EndpointBase.h"

#include "api/ApiException.h"
#include "api/body/JsonBody.h"

#include <sstream>

namespace org::openapitools::client::api
{
namespace
{

using web::http::header_names;
using web::http::http_response;
using web::http::status_codes;

// With id 7, "/rooms/id/{roomId}/download" has its braces at 10 and 17, so 8 characters give way
// to the id. A pattern without braces must come without an id, or replace throws
// std::out_of_range.
Text makePath(const char* pattern, std::optional<std::int64_t> id)
{
    auto path = toText(pattern);

    if (id)
    {
        const auto start = path.find('{');
        path.replace(start, path.find('}') + 1 - start, ApiClient::parameterToString(*id));
    }

    return path;
}

pplx::task<Text> failWithBody(http_response& reply, int code, const std::string& message)
{
    // The argument true skips the library's content type check, so an HTML error page can be kept
    // as well.
    return reply.extract_utf8string(true).then(
        [code, message](const std::string& body) -> Text
        { throw ApiException(code, message, std::make_shared<std::istringstream>(body)); });
}

pplx::task<Text> takeText(http_response& reply, const std::string& operationName)
{
    const auto prefix = "error calling " + operationName + ": ";

    if (reply.status_code() >= status_codes::BadRequest)
        return failWithBody(reply, reply.status_code(), prefix + toUtf8(reply.reason_phrase()));

    // A reply without a content type passes, and so does "application/json; charset=utf-8", since
    // a match anywhere in the value is enough.
    if (const auto type = reply.headers().find(header_names::content_type);
        type != reply.headers().end() && type->second.find(toText(jsonMediaType)) == Text::npos)
        return failWithBody(reply, status_codes::InternalError,
                            prefix + "unexpected response type: " + toUtf8(type->second));

    return reply.extract_string();
}

} // namespace

pplx::task<Text> EndpointBase::callForText(const Operation& operation) const
{
    auto headers = client->getConfiguration()->getDefaultHeaders();
    headers[header_names::accept] = toText(jsonMediaType);

    if (operation.userAgent)
        headers[header_names::user_agent] = *operation.userAgent;

    // Serialised before this method returns, so the caller's model need not outlive the call.
    const auto body = operation.body != nullptr ? std::make_shared<model::JsonBody>(operation.body->toJson()) : nullptr;

    // Name and handler are captured by value, so the continuation uses neither `this` nor the
    // caller's Operation.
    return client
        ->callApi(makePath(operation.path, operation.id), toText(operation.method), {}, body, headers, {}, {},
                  toText(jsonMediaType))
        .then(
            [name = std::string(operation.name), handler = client->getResponseHandler()](http_response reply)
            {
                // Runs before the status check, so the handler sees error replies too.
                if (handler)
                    handler(reply.status_code(), reply.headers());

                return takeText(reply, name);
            });
}

const model::ModelBase* EndpointBase::required(const model::ModelBase* body, const char* parameter,
                                               const char* operation)
{
    if (body == nullptr)
        throw ApiException(status_codes::BadRequest,
                           std::string("Missing required parameter '") + parameter + "' when calling " + operation);

    return body;
}

} // namespace org::openapitools::client::api
