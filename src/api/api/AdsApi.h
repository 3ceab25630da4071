/*
 * Turns the one advertisement call into a GET of /ads, whose JSON reply becomes a single model
 * rather than a list.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/Ads.h"

namespace org::openapitools::client::api
{

/** The advertisements. */
class AdsApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The catalogue. */
    One<model::Ads> getAds(const Text& userAgent) const
    {
        return callForOne<model::Ads>({.name = "getAds", .method = "GET", .path = "/ads", .userAgent = userAgent});
    }
};

} // namespace org::openapitools::client::api
