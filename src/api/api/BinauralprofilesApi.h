#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/BinauralProfile.h"

namespace org::openapitools::client::api
{

/** The binaural profiles. */
class BinauralprofilesApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** All that the backend has, not only the user's. */
    List<model::BinauralProfile> findAllBinauralProfiles(const Text& userAgent) const
    {
        return callForList<model::BinauralProfile>(
            {.name = "findAllBinauralProfiles", .method = "GET", .path = "/binauralprofiles", .userAgent = userAgent});
    }
};

} // namespace org::openapitools::client::api
