/*
 * Carries the naming, channel and date details of a capture as the CONTROL section of
 * Room_EncoderMetadata, with fields() pairing each member with its wire name.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The name, date and format of a capture. */
struct Room_EncoderMetadata_CONTROL : ModelBase
{
    Field<Text> CapturingName;
    Field<Text> CapturingDeviceAdditionalIdentifier;
    Field<std::int32_t> RoomSizeEstimate;
    Field<std::int32_t> ChannelNumber;
    // The date type of cpprestsdk, which counts steps of 100 ns in UTC. A default-constructed one
    // holds 0, and its is_initialized() returns false, which tells it from a real date.
    Field<utility::datetime> Date;
    Field<Text> DataFormat;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_CONTROL;
        static constexpr std::array table{
            wire<&Self::CapturingName>("CapturingName"),
            wire<&Self::CapturingDeviceAdditionalIdentifier>("CapturingDeviceAdditionalIdentifier"),
            wire<&Self::RoomSizeEstimate>("RoomSizeEstimate"),
            wire<&Self::ChannelNumber>("ChannelNumber"),
            wire<&Self::Date>("Date"),
            wire<&Self::DataFormat>("DataFormat"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
