/*
 * Reports one usage event as a POST to /track, with the event as the JSON body.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/TrackEvent.h"
#include "api/model/TrackResponse.h"

namespace org::openapitools::client::api
{

/** The backend's own usage tracking. */
class TrackApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** Reports one event. */
    One<model::TrackResponse> trackEvent(const Text& userAgent,
                                         const std::shared_ptr<model::TrackEvent>& trackEvent) const
    {
        // A null event throws ApiException 400 here. Otherwise the pointer is needed only until
        // callForOne returns, since the body is serialised by then.
        const auto* body = required(trackEvent.get(), "trackEvent", "TrackApi->trackEvent");
        return callForOne<model::TrackResponse>(
            {.name = "trackEvent", .method = "POST", .path = "/track", .userAgent = userAgent, .body = body});
    }
};

} // namespace org::openapitools::client::api
