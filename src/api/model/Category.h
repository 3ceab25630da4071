#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** A category of content; `cid` is its flag. */
struct Category : ModelBase
{
    Field<std::int64_t> id;
    Field<Text> name;
    Field<std::int32_t> cid;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&Category::id>("id"),
            wire<&Category::name>("name"),
            wire<&Category::cid>("cid"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
