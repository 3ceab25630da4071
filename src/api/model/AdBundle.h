#pragma once

#include "api/model/AdItem.h"
#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The advertisements that are shown together. */
struct AdBundle : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<std::int32_t> updated;
    Field<std::shared_ptr<AdItem>> splash;
    Field<std::shared_ptr<AdItem>> skyscraper_left;
    Field<std::shared_ptr<AdItem>> skyscraper_right;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&AdBundle::id>("id"),
            wire<&AdBundle::version>("version"),
            wire<&AdBundle::updated>("updated"),
            wire<&AdBundle::splash>("splash"),
            wire<&AdBundle::skyscraper_left>("skyscraper_left"),
            wire<&AdBundle::skyscraper_right>("skyscraper_right"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
