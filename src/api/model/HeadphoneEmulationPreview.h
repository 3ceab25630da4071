#pragma once

#include "api/model/Category.h"
#include "api/model/Field.h"
#include "api/model/Tag.h"

namespace org::openapitools::client::model
{

/** The catalogue entry of a headphone emulation. */
struct HeadphoneEmulationPreview : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<Text> compatibility;
    Field<bool> coreContent;
    Field<bool> autoDownload;
    Field<std::vector<std::int32_t>> available_versions;
    Field<Text> name;
    Field<Text> description;
    Field<Text> summary;
    Field<Text> previewImageLarge;
    Field<Text> TileImage;
    Field<Text> PreviewImage;
    Field<Text> BigImage;
    Field<Models<Category>> category;
    Field<Models<Tag>> tags;
    Field<std::int32_t> created;
    Field<std::int32_t> updated;
    Field<std::int32_t> author_id;
    Field<Text> author_name;
    Field<std::int32_t> sort;

private:
    std::span<const WireField> fields() const override
    {
        using Self = HeadphoneEmulationPreview;
        static constexpr std::array table{
            wire<&Self::id>("id"),
            wire<&Self::version>("version"),
            wire<&Self::compatibility>("compatibility"),
            wire<&Self::coreContent>("coreContent"),
            wire<&Self::autoDownload>("autoDownload"),
            wire<&Self::available_versions>("available_versions"),
            wire<&Self::name>("name"),
            wire<&Self::description>("description"),
            wire<&Self::summary>("summary"),
            wire<&Self::previewImageLarge>("previewImageLarge"),
            wire<&Self::TileImage>("TileImage"),
            wire<&Self::PreviewImage>("PreviewImage"),
            wire<&Self::BigImage>("BigImage"),
            wire<&Self::category>("category"),
            wire<&Self::tags>("tags"),
            wire<&Self::created>("created"),
            wire<&Self::updated>("updated"),
            wire<&Self::author_id>("author_id"),
            wire<&Self::author_name>("author_name"),
            wire<&Self::sort>("sort"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
