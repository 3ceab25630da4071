#pragma once

#include "api/ApiClient.h"
#include "api/model/ModelBase.h"

#include <optional>
#include <ranges>

namespace org::openapitools::client::api
{

/** The base of the endpoint classes: the one way in which an operation becomes a request, and its reply a model.

    Any thread may call an operation. It returns at once and throws only ApiException 400, for a missing body. Its task
    needs neither the endpoint nor the client, and its outcome must be taken (see ApiClient::callApi). It fails with
    - ApiException and the status, for a status of 400 or above;
    - ApiException 500, for a content type other than JSON;
    - web::json::json_exception, for a body that is no JSON, or no array where a list is due;
    - web::http::http_exception, when the transport fails, times out or is cancelled.
*/
class EndpointBase
{
public:
    template <typename Result>
    using One = pplx::task<std::shared_ptr<Result>>;

    template <typename Element>
    using List = pplx::task<model::Models<Element>>;

    explicit EndpointBase(std::shared_ptr<const ApiClient> apiClient) : client(std::move(apiClient)) {}

protected:
    /** What tells one call from another. */
    struct Operation
    {
        const char* name;
        const char* method;
        const char* path;                ///< May hold one placeholder in braces, which `id` replaces.
        std::optional<Text> userAgent{}; ///< The configuration's when not given.
        std::optional<std::int64_t> id{};
        const model::ModelBase* body = nullptr;
    };

    /** Yields the reply as one model. Members that cannot be read are no failure. */
    template <model::Model Result>
    One<Result> callForOne(const Operation& operation) const
    {
        return callForText(operation).then([](const Text& text) { return decode<std::shared_ptr<Result>>(text); });
    }

    /** Yields one model for each element of the reply, none of them null. */
    template <model::Model Element>
    List<Element> callForList(const Operation& operation) const
    {
        return callForText(operation).then([](const Text& text) { return decode<model::Models<Element>>(text); });
    }

    /** Yields the body of a reply whose status and content type are good. */
    pplx::task<Text> callForText(const Operation& operation) const;

    /** Gives `body` back, or throws when it is null. `operation` is the class, "->" and the operation. */
    static const model::ModelBase* required(const model::ModelBase* body, const char* parameter, const char* operation);

private:
    template <typename Result>
    static Result decode(const Text& text)
    {
        const auto json = model::ReplyBounds::parse(text);
        Result result;

        if constexpr (std::ranges::range<Result>)
            result.reserve(json.as_array().size()); // Throws for anything but an array.

        model::ModelBase::fromJson(json, result);
        return result;
    }

    std::shared_ptr<const ApiClient> client;
};

} // namespace org::openapitools::client::api
