#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The state of the backend: a message means that it is out of service. */
struct StatusResponse : ModelBase
{
    Field<std::int32_t> code;
    Field<Text> type;
    Field<Text> message;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&StatusResponse::code>("code"),
            wire<&StatusResponse::type>("type"),
            wire<&StatusResponse::message>("message"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
