/*
 * Carries the outcome of a room upload as three numbers and two texts, listed with their wire
 * names in fields().
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The reply to the upload of a room. */
struct RoomCreationResponse : ModelBase
{
    Field<std::int32_t> code;
    // 32 bits wide, while the id of Room and of RoomPreview has 64. Assigning it to those loses
    // nothing; the other way round can.
    Field<std::int32_t> id;
    Field<std::int32_t> eta;
    Field<Text> message;
    Field<Text> link;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&RoomCreationResponse::code>("code"), wire<&RoomCreationResponse::id>("id"),
            wire<&RoomCreationResponse::eta>("eta"),   wire<&RoomCreationResponse::message>("message"),
            wire<&RoomCreationResponse::link>("link"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
