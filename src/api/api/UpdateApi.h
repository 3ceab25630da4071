#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/SoftwareUpdate.h"

namespace org::openapitools::client::api
{

/** The releases of the software. */
class UpdateApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The latest one. */
    One<model::SoftwareUpdate> getUpdate(const Text& userAgent) const
    {
        return callForOne<model::SoftwareUpdate>(
            {.name = "getUpdate", .method = "GET", .path = "/update/software", .userAgent = userAgent});
    }
};

} // namespace org::openapitools::client::api
