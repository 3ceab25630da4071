#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** A tag of a room or a headphone emulation. */
struct Tag : ModelBase
{
    Field<std::int64_t> id;
    Field<Text> name;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&Tag::id>("id"),
            wire<&Tag::name>("name"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
