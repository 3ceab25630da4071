#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/StatusResponse.h"

namespace org::openapitools::client::api
{

/** The state of the backend. */
class StatusApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** Whether it is in service. */
    One<model::StatusResponse> statusMessage() const
    {
        return callForOne<model::StatusResponse>({.name = "statusMessage", .method = "GET", .path = "/status"});
    }
};

} // namespace org::openapitools::client::api
