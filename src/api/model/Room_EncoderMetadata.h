/*
 * Ties together the records of one capture: seven sections, each a model in its own header and
 * held by shared pointer, beside the ids, version and date of the whole. Room points to this
 * record as its encoderMetadata. The table in fields() lists the sections like plain members, and
 * each section describes its own content through its own fields().
 */
#pragma once

#include "api/model/Field.h"
#include "api/model/Room_EncoderMetadata_CONTROL.h"
#include "api/model/Room_EncoderMetadata_DOA.h"
#include "api/model/Room_EncoderMetadata_MIC.h"
#include "api/model/Room_EncoderMetadata_MyOSTREL.h"
#include "api/model/Room_EncoderMetadata_RENDER.h"
#include "api/model/Room_EncoderMetadata_SDM.h"
#include "api/model/Room_EncoderMetadata_SWEEP.h"

namespace org::openapitools::client::model
{

/** How a space was captured and encoded. */
struct Room_EncoderMetadata : ModelBase
{
    Field<std::int64_t> parent_id;
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    // A text, unlike the Date in the CONTROL section, which is a utility::datetime; the two cannot
    // be compared without a conversion.
    Field<Text> date;
    // A shared pointer can be null, so test each section before following it. Copies of the
    // pointer refer to one and the same section, and a change through one shows through the
    // others.
    Field<std::shared_ptr<Room_EncoderMetadata_MyOSTREL>> MyOSTREL;
    Field<std::shared_ptr<Room_EncoderMetadata_CONTROL>> CONTROL;
    Field<std::shared_ptr<Room_EncoderMetadata_MIC>> MIC;
    Field<std::shared_ptr<Room_EncoderMetadata_SWEEP>> SWEEP;
    Field<std::shared_ptr<Room_EncoderMetadata_DOA>> DOA;
    Field<std::shared_ptr<Room_EncoderMetadata_SDM>> SDM;
    Field<std::shared_ptr<Room_EncoderMetadata_RENDER>> RENDER;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&Room_EncoderMetadata::parent_id>("parent_id"),
            wire<&Room_EncoderMetadata::id>("id"),
            wire<&Room_EncoderMetadata::version>("version"),
            wire<&Room_EncoderMetadata::date>("date"),
            wire<&Room_EncoderMetadata::MyOSTREL>("MyOSTREL"),
            wire<&Room_EncoderMetadata::CONTROL>("CONTROL"),
            wire<&Room_EncoderMetadata::MIC>("MIC"),
            wire<&Room_EncoderMetadata::SWEEP>("SWEEP"),
            wire<&Room_EncoderMetadata::DOA>("DOA"),
            wire<&Room_EncoderMetadata::SDM>("SDM"),
            wire<&Room_EncoderMetadata::RENDER>("RENDER"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
