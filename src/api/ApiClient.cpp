/*
 * Builds one HTTP request from an operation's parts and hands it to Exchange, which returns the
 * task for the reply. callApi first refuses contradictory parts, then sets the address, the
 * headers and at most one kind of body: multipart when there are files, else the given body, else
 * the form as JSON or URL-encoded text. The helpers work on the request passed to them and share
 * no state.
 */
#include "api/ApiClient.h"

#include "api/ApiException.h"
#include "api/Exchange.h"
#include "api/body/JsonBody.h"
#include "api/body/MultipartFormData.h"
#include "api/model/ModelBase.h"

#include <sstream>

namespace org::openapitools::client::api
{
namespace
{

using web::http::http_request;

constexpr std::string_view multipartMediaType = "multipart/form-data";

// The refusal is thrown straight from callApi, not through its task. It carries status 400
// although no request has been sent.
void refuseIf(bool isWrong, const char* message)
{
    if (isWrong)
        throw ApiException(web::http::status_codes::BadRequest, message);
}

web::uri_builder withQuery(web::uri_builder uri, const Parameters& parameters)
{
    // append_query percent-encodes names and values, so callers pass them raw; encoding them
    // beforehand would do it twice.
    for (const auto& [name, value] : parameters)
        uri.append_query(name, value);

    return uri;
}

void setBody(http_request& request, const model::IHttpBody& body, const std::string& contentType)
{
    // The whole body is gathered in memory before it is set, so large files cost their full size
    // here.
    std::ostringstream bytes;
    body.writeTo(bytes);
    request.set_body(std::move(bytes).str(), contentType);
}

void setMultipartBody(http_request& request, const Parameters& form, const ApiClient::Files& files)
{
    model::MultipartFormData body;

    for (const auto& [name, value] : form)
        body.add(model::ModelBase::toHttpContent(name, value));

    for (const auto& [name, file] : files)
        body.add(model::ModelBase::toHttpContent(name, file));

    // The receiver splits the parts at the boundary, so the header must name the very one that the
    // body was written with.
    setBody(request, body, std::string(multipartMediaType) + "; boundary=" + toUtf8(body.getBoundary()));
}

void setFormBody(http_request& request, const Parameters& form, const std::string& contentType)
{
    if (contentType != jsonMediaType)
    {
        // A URI builder serves as the encoder: its query for the fields a=1 and b=2 is a=1&b=2.
        // Any media type but JSON ends up here and is sent as URL-encoded, whatever the caller
        // named.
        request.set_body(toUtf8(withQuery({}, form).query()), "application/x-www-form-urlencoded; charset=utf-8");
        return;
    }

    auto object = web::json::value::object();

    // The fields are text already, so a number arrives as a JSON string: 5 is sent as "5".
    for (const auto& [name, value] : form)
        object[name] = web::json::value::string(value);

    setBody(request, model::JsonBody(object), contentType);
}

} // namespace

ApiClient::ApiClient(std::shared_ptr<const ApiConfiguration> sharedConfiguration, ResponseHandler handler)
    : configuration(std::move(sharedConfiguration)), responseHandler(std::move(handler))
{}

Text ApiClient::parameterToString(std::int64_t value)
{
    return toText(std::to_string(value));
}

pplx::task<web::http::http_response> ApiClient::callApi(const Text& path, const Text& method, const Parameters& query,
                                                        const std::shared_ptr<model::IHttpBody>& body,
                                                        const Parameters& headers, const Parameters& form,
                                                        const Files& files, const Text& contentType) const
{
    const auto mediaType = toUtf8(contentType);
    refuseIf(body != nullptr && !form.empty(), "Cannot have body and form params");
    refuseIf(body != nullptr && !files.empty(), "Cannot have body and file params");
    refuseIf(!files.empty() && mediaType != multipartMediaType,
             "Operations with file parameters must be called with multipart/form-data");

    Exchange::prepareProcess();
    http_request request(method);
    request.set_request_uri(withQuery(web::uri(path), query).to_uri());

    for (const auto& [name, value] : headers)
        request.headers().add(name, value);

    // Header names are compared without regard to case, so a caller's "user-agent" counts. Adding
    // without this check would join both values into one header.
    if (!request.headers().has(web::http::header_names::user_agent))
        request.headers().add(web::http::header_names::user_agent, configuration->getUserAgent());

    // Files come first because form fields may accompany them and must then share the multipart
    // body. The checks above have ruled out a body beside either; with none of the three, the
    // request goes out without one.
    if (!files.empty())
        setMultipartBody(request, form, files);
    else if (body != nullptr)
        setBody(request, *body, mediaType);
    else if (!form.empty())
        setFormBody(request, form, mediaType);

    // The address and the time limit are read from the configuration now, so a later change does
    // not affect this request. The token ties it to cancelRequests.
    return Exchange::start(configuration->getBaseUrl(), request, configuration->getTimeout(), cancellation.get_token());
}

} // namespace org::openapitools::client::api
