/*
 * Fetches the compensation packages with a GET of /compensationsbundle and yields them as a list.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/HeadphoneCompensationsBundle.h"

namespace org::openapitools::client::api
{

/** The headphone compensations as one package. */
class CompensationsbundleApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The current bundle comes first. */
    List<model::HeadphoneCompensationsBundle> findCompensationsBundle(const Text& userAgent) const
    {
        // The reply has to be an array, and an empty one gives an empty list, so a caller must
        // check before taking the first element.
        return callForList<model::HeadphoneCompensationsBundle>({.name = "findCompensationsBundle",
                                                                 .method = "GET",
                                                                 .path = "/compensationsbundle",
                                                                 .userAgent = userAgent});
    }
};

} // namespace org::openapitools::client::api
