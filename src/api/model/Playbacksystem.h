/*
 * Describes one loudspeaker set-up and nests its Category and its PlaybackSystem_DSPData behind
 * shared pointers. The table in fields() gives each member its wire name, and wireTexts() gives
 * the words for the values of status. Room holds a list of these records.
 */
#pragma once

#include "api/model/Category.h"
#include "api/model/Field.h"
#include "api/model/PlaybackSystem_DSPData.h"

namespace org::openapitools::client::model
{

/** A loudspeaker set-up of a space. */
struct Playbacksystem : ModelBase
{
    // The words on the wire, public and private, are C++ keywords and cannot name enumerators,
    // hence the longer names here and the texts below.
    enum class StatusEnum
    {
        publicAccess,
        privateAccess
    };

    // The texts stand in the order of the enumerators: publicAccess is 0 and comes first,
    // privateAccess is 1 and comes second. A new enumerator needs its text at the same position
    // and a larger count. Being a friend defined in the class, the function is found by
    // argument-dependent lookup on the enum.
    friend constexpr EnumTexts<2> wireTexts(StatusEnum) { return {"StatusEnum", {"public", "private"}}; }

    Field<std::int64_t> id;
    Field<std::int64_t> version;
    // The space is given by numbers and not by a Room, since Room.h includes this header and the
    // two would otherwise need each other.
    Field<std::int64_t> room;
    Field<std::int64_t> room_version;
    Field<Text> name;
    Field<Text> description;
    Field<Text> summary;
    Field<std::shared_ptr<Category>> category;
    Field<std::vector<Text>> photoUrls;
    Field<Text> ImageName;
    Field<std::shared_ptr<PlaybackSystem_DSPData>> DSPData;
    Field<Text> binFileBaseName;
    Field<std::int32_t> created;
    Field<std::int32_t> updated;
    Field<std::int32_t> author_id;
    Field<Text> author_name;
    Field<StatusEnum> status;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&Playbacksystem::id>("id"),
            wire<&Playbacksystem::version>("version"),
            wire<&Playbacksystem::room>("room"),
            wire<&Playbacksystem::room_version>("room_version"),
            wire<&Playbacksystem::name>("name"),
            wire<&Playbacksystem::description>("description"),
            wire<&Playbacksystem::summary>("summary"),
            wire<&Playbacksystem::category>("category"),
            wire<&Playbacksystem::photoUrls>("photoUrls"),
            wire<&Playbacksystem::ImageName>("ImageName"),
            wire<&Playbacksystem::DSPData>("DSPData"),
            wire<&Playbacksystem::binFileBaseName>("binFileBaseName"),
            wire<&Playbacksystem::created>("created"),
            wire<&Playbacksystem::updated>("updated"),
            wire<&Playbacksystem::author_id>("author_id"),
            wire<&Playbacksystem::author_name>("author_name"),
            wire<&Playbacksystem::status>("status"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
