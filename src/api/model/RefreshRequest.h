#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The body of a token refresh. */
struct RefreshRequest : ModelBase
{
    Field<Text> token;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&RefreshRequest::token>("token"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
