#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** One advertisement: the addresses of its picture and of its target. */
struct AdItem : ModelBase
{
    Field<Text> link;
    Field<Text> link_text;
    Field<Text> image;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&AdItem::link>("link"),
            wire<&AdItem::link_text>("link_text"),
            wire<&AdItem::image>("image"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
