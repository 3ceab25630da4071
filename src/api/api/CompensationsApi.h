/*
 * Fetches the headphone compensations with a GET of /compensations, through the request and
 * decoding steps of the base class.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/HeadphoneCompensation.h"

namespace org::openapitools::client::api
{

/** The headphone compensations one by one. */
class CompensationsApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The catalogue. */
    List<model::HeadphoneCompensation> findAllCompensations(const Text& userAgent) const
    {
        // An empty array gives an empty list; a JSON object in its place fails the task.
        return callForList<model::HeadphoneCompensation>(
            {.name = "findAllCompensations", .method = "GET", .path = "/compensations", .userAgent = userAgent});
    }
};

} // namespace org::openapitools::client::api
