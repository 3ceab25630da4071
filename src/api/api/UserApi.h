#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/RefreshRequest.h"
#include "api/model/RefreshResponse.h"
#include "api/model/User.h"
#include "api/model/UserLoginInfo.h"
#include "api/model/UserLoginStatus.h"

namespace org::openapitools::client::api
{

/** The sign-in. */
class UserApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** Exchanges a user name and a password for a token. */
    One<model::User> userLogin(const Text& userAgent, const std::shared_ptr<model::UserLoginInfo>& userLoginInfo) const
    {
        const auto* body = required(userLoginInfo.get(), "userLoginInfo", "UserApi->userLogin");
        return callForOne<model::User>(
            {.name = "userLogin", .method = "POST", .path = "/user/login", .userAgent = userAgent, .body = body});
    }

    /** Asks whether the bearer token is still good. */
    One<model::UserLoginStatus> userLoginstatus(const Text& userAgent) const
    {
        return callForOne<model::UserLoginStatus>(
            {.name = "userLoginstatus", .method = "GET", .path = "/user/loginstatus", .userAgent = userAgent});
    }

    /** Exchanges the bearer token for a new one. */
    One<model::RefreshResponse> userRefresh(const Text& userAgent,
                                            const std::shared_ptr<model::RefreshRequest>& refreshRequest) const
    {
        const auto* body = required(refreshRequest.get(), "refreshRequest", "UserApi->userRefresh");
        return callForOne<model::RefreshResponse>(
            {.name = "userRefresh", .method = "POST", .path = "/user/refresh", .userAgent = userAgent, .body = body});
    }

    /** Ends the sign-in of the bearer token. The body of the reply is ignored. */
    pplx::task<void> userLogout(const Text& userAgent) const
    {
        return callForText({.name = "userLogout", .method = "POST", .path = "/user/logout", .userAgent = userAgent})
            .then([](const Text&) {});
    }
};

} // namespace org::openapitools::client::api
