/*
 * Turns the one news call into a GET of /news, whose JSON reply becomes one model, not a list.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/News.h"

namespace org::openapitools::client::api
{

/** The news. */
class NewsApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The one current item. */
    One<model::News> getNews(const Text& userAgent) const
    {
        return callForOne<model::News>({.name = "getNews", .method = "GET", .path = "/news", .userAgent = userAgent});
    }
};

} // namespace org::openapitools::client::api
