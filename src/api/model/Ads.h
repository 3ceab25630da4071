#pragma once

#include "api/model/AdBundle.h"
#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The catalogue of advertisements. */
struct Ads : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<std::int32_t> updated;
    Field<Text> language;
    Field<Models<AdBundle>> ads;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&Ads::id>("id"),           wire<&Ads::version>("version"),
            wire<&Ads::updated>("updated"), wire<&Ads::language>("language"),
            wire<&Ads::ads>("ads"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
