#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** Whether the bearer token is still good: any status but 0 says that it is. */
struct UserLoginStatus : ModelBase
{
    Field<std::int32_t> status;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&UserLoginStatus::status>("status"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
