#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The current news item. Despite its name, `photoUrls` is the address of one picture. */
struct News : ModelBase
{
    Field<std::int64_t> id;
    Field<Text> title;
    Field<Text> subtitle;
    Field<Text> text;
    Field<Text> link;
    Field<Text> link_text;
    Field<Text> photoUrls;
    Field<Text> previewImage;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&News::id>("id"),
            wire<&News::title>("title"),
            wire<&News::subtitle>("subtitle"),
            wire<&News::text>("text"),
            wire<&News::link>("link"),
            wire<&News::link_text>("link_text"),
            wire<&News::photoUrls>("photoUrls"),
            wire<&News::previewImage>("previewImage"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
