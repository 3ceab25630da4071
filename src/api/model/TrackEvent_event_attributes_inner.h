#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** One attribute of a usage event. Numbers travel as text. */
struct TrackEvent_event_attributes_inner : ModelBase
{
    Field<Text> name;
    Field<Text> value;

private:
    std::span<const WireField> fields() const override
    {
        using Self = TrackEvent_event_attributes_inner;
        static constexpr std::array table{
            wire<&Self::name>("name"),
            wire<&Self::value>("value"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
