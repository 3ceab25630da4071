/*
 * Describes a space as a catalogue shows it, with its texts, images, versions, categories and
 * tags. Room nests one of these as its info, and the table in fields() lists the members for
 * ModelBase. The categories and tags are lists of models, which bring their own tables.
 */
#pragma once

#include "api/model/Category.h"
#include "api/model/Field.h"
#include "api/model/Tag.h"

namespace org::openapitools::client::model
{

/** The catalogue entry of a space. */
struct RoomPreview : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<Text> compatibility;
    Field<bool> coreContent;
    Field<bool> autoDownload;
    // The elements have 32 bits and version has 64, so a search for version in this list should
    // compare in the wider type.
    Field<std::vector<std::int32_t>> available_versions;
    Field<Text> name;
    Field<Text> description;
    Field<Text> summary;
    // The 64 bits leave room for values such as 3,000,000,000, which a 32-bit signed integer,
    // ending at 2,147,483,647, cannot hold.
    Field<std::int64_t> roomSize;
    Field<double> reverb_length;
    // The wire names differ in the case of their first letter: previewImageLarge here, but
    // TileImage and PreviewImage below. JSON keys are case-sensitive, so the texts in the table
    // must keep these spellings.
    Field<Text> previewImageLarge;
    Field<Text> TileImage;
    Field<Text> PreviewImage;
    // A list in spite of its singular name. Playbacksystem uses the same wire name for a single
    // Category behind a shared pointer, so code for one does not fit the other.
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
        static constexpr std::array table{
            wire<&RoomPreview::id>("id"),
            wire<&RoomPreview::version>("version"),
            wire<&RoomPreview::compatibility>("compatibility"),
            wire<&RoomPreview::coreContent>("coreContent"),
            wire<&RoomPreview::autoDownload>("autoDownload"),
            wire<&RoomPreview::available_versions>("available_versions"),
            wire<&RoomPreview::name>("name"),
            wire<&RoomPreview::description>("description"),
            wire<&RoomPreview::summary>("summary"),
            wire<&RoomPreview::roomSize>("roomSize"),
            wire<&RoomPreview::reverb_length>("reverb_length"),
            wire<&RoomPreview::previewImageLarge>("previewImageLarge"),
            wire<&RoomPreview::TileImage>("TileImage"),
            wire<&RoomPreview::PreviewImage>("PreviewImage"),
            wire<&RoomPreview::category>("category"),
            wire<&RoomPreview::tags>("tags"),
            wire<&RoomPreview::created>("created"),
            wire<&RoomPreview::updated>("updated"),
            wire<&RoomPreview::author_id>("author_id"),
            wire<&RoomPreview::author_name>("author_name"),
            wire<&RoomPreview::sort>("sort"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
