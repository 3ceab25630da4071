#pragma once

#include "api/body/IHttpBody.h"

#include <cpprest/json.h>

namespace org::openapitools::client::model
{

/** One JSON value as compact UTF-8 text. */
class JsonBody : public IHttpBody
{
public:
    explicit JsonBody(web::json::value json) : value(std::move(json)) {}

    void writeTo(std::ostream& target) const override { value.serialize(target); }

private:
    web::json::value value;
};

} // namespace org::openapitools::client::model
