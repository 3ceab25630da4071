/*
 * Carries a cookie and a message in answer to a usage event. TrackEvent has a cookie member of the
 * same type and wire name.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The reply to a usage event. */
struct TrackResponse : ModelBase
{
    Field<Text> cookie;
    Field<Text> message;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&TrackResponse::cookie>("cookie"),
            wire<&TrackResponse::message>("message"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
