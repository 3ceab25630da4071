#pragma once

#include "api/ApiConfiguration.h"
#include "api/body/HttpContent.h"
#include "api/body/IHttpBody.h"

#include <cpprest/http_msg.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace org::openapitools::client::api
{

/** Sends the requests of all endpoints. Any thread may call. A request may outlive the client that sent it. */
class ApiClient
{
public:
    using ResponseHandler = std::function<void(web::http::status_code, const web::http::http_headers&)>;
    using Files = std::map<Text, std::shared_ptr<model::HttpContent>>;

    /** Starts no thread. The endpoints show every reply to `handler`, on a thread of the pool, before they judge it. */
    explicit ApiClient(std::shared_ptr<const ApiConfiguration> sharedConfiguration, ResponseHandler handler = {});

    const std::shared_ptr<const ApiConfiguration>& getConfiguration() const { return configuration; }
    const ResponseHandler& getResponseHandler() const { return responseHandler; }

    /** The text of a path parameter. */
    static Text parameterToString(std::int64_t value);

    /** Sends one request to `path`, which is URI text, below the base URL.

        The task yields the reply, whatever its status, once all of its body has arrived, or fails with the HTTP
        library's exception. Its outcome must be taken: the library ends the process over a failure that nobody saw.
        Throws ApiException for parameters that contradict each other.
    */
    pplx::task<web::http::http_response> callApi(const Text& path, const Text& method, const Parameters& query,
                                                 const std::shared_ptr<model::IHttpBody>& body,
                                                 const Parameters& headers, const Parameters& form, const Files& files,
                                                 const Text& contentType) const;

    /** Makes the requests under way fail at once, and all later ones too. */
    void cancelRequests() const { cancellation.cancel(); }

private:
    std::shared_ptr<const ApiConfiguration> configuration;
    ResponseHandler responseHandler;
    pplx::cancellation_token_source cancellation;
};

} // namespace org::openapitools::client::api
