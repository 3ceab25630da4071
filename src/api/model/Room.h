/*
 * Gathers what is known of one space: its RoomPreview, its playback systems and its encoder
 * metadata, each a model with a table of its own. The table in fields() names only the direct
 * members, so the nested records are described by their own fields().
 */
#pragma once

#include "api/model/Field.h"
#include "api/model/Playbacksystem.h"
#include "api/model/RoomPreview.h"
#include "api/model/Room_EncoderMetadata.h"

namespace org::openapitools::client::model
{

/** The full record of a space. */
struct Room : ModelBase
{
    Field<std::int64_t> id;
    Field<std::shared_ptr<RoomPreview>> info;
    Field<Text> roomRecording;
    Field<Models<Playbacksystem>> playbacksystems;
    // 32 bits wide, whereas Playbacksystem::id has 64; widen this one when the two are compared,
    // because narrowing the id would lose values above 2,147,483,647.
    Field<std::int32_t> defaultPlaybackSystem;
    Field<std::shared_ptr<Room_EncoderMetadata>> encoderMetadata;
    Field<std::vector<Text>> photoUrls;
    Field<std::int32_t> processed_at;
    Field<std::int32_t> processed_status;
    Field<std::int32_t> processed_at_estimate;

private:
    std::span<const WireField> fields() const override
    {
        // The length of the array is deduced from its entries, so a new member needs a line here
        // but no count. Without that line it still compiles, yet is absent from the span.
        static constexpr std::array table{
            wire<&Room::id>("id"),
            wire<&Room::info>("info"),
            wire<&Room::roomRecording>("roomRecording"),
            wire<&Room::playbacksystems>("playbacksystems"),
            wire<&Room::defaultPlaybackSystem>("defaultPlaybackSystem"),
            wire<&Room::encoderMetadata>("encoderMetadata"),
            wire<&Room::photoUrls>("photoUrls"),
            wire<&Room::processed_at>("processed_at"),
            wire<&Room::processed_status>("processed_status"),
            wire<&Room::processed_at_estimate>("processed_at_estimate"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
