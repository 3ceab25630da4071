/*
 * Lists the headphone emulations, fetches one in full, and gets the link to its package. The list
 * yields previews; the other two calls take an id, which the base class puts in place of the
 * braces in the path. All three are GET requests without a body.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/ContentDownloadLink.h"
#include "api/model/HeadphoneEmulation.h"
#include "api/model/HeadphoneEmulationPreview.h"

namespace org::openapitools::client::api
{

/** The headphone emulations. */
class HeadphonesApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The catalogue. */
    List<model::HeadphoneEmulationPreview> findAllHeadphoneEmulations(const Text& userAgent) const
    {
        // The reply must be a JSON array; an empty one yields an empty list.
        return callForList<model::HeadphoneEmulationPreview>({.name = "findAllHeadphoneEmulations",
                                                              .method = "GET",
                                                              .path = "/headphoneEmulations",
                                                              .userAgent = userAgent});
    }

    /** The full record of one emulation. */
    One<model::HeadphoneEmulation> getHeadphoneEmulationById(std::int64_t headphoneId, const Text& userAgent) const
    {
        // Id 42 requests /headphoneEmulations/id/42.
        return callForOne<model::HeadphoneEmulation>({.name = "getHeadphoneEmulationById",
                                                      .method = "GET",
                                                      .path = "/headphoneEmulations/id/{headphoneId}",
                                                      .userAgent = userAgent,
                                                      .id = headphoneId});
    }

    /** The link to the package of one emulation. */
    One<model::ContentDownloadLink> downloadHeadphoneEmulationData(std::int64_t headphoneId) const
    {
        // No user agent is given here, so the one in the configuration's default headers, if any,
        // stays in place. The reply holds a link, not the package itself.
        return callForOne<model::ContentDownloadLink>({.name = "downloadHeadphoneEmulationData",
                                                       .method = "GET",
                                                       .path = "/headphoneEmulations/id/{headphoneId}/download",
                                                       .id = headphoneId});
    }
};

} // namespace org::openapitools::client::api
