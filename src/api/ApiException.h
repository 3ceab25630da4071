#pragma once

#include "api/Text.h"

#include <cpprest/http_msg.h>

#include <istream>
#include <memory>

namespace org::openapitools::client::api
{

/** A request that cannot be built, or a reply that is an error. `error_code()` holds the HTTP status. */
class ApiException : public web::http::http_exception
{
public:
    ApiException(int status, const std::string& message, std::shared_ptr<std::istream> replyBody = nullptr)
        : http_exception(status, toText(message)), content(std::move(replyBody))
    {}

    /** The body of the reply, shared by all copies; null when the error did not come from a reply. */
    const std::shared_ptr<std::istream>& getContent() const { return content; }

private:
    std::shared_ptr<std::istream> content;
};

} // namespace org::openapitools::client::api
