/*
 * Describes the microphones of a capture, with their layout as nested lists, as the MIC section of
 * Room_EncoderMetadata; fields() lists the members with their wire names.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The microphone array of a capture. "NumChannles" is the backend's spelling. */
struct Room_EncoderMetadata_MIC : ModelBase
{
    Field<Text> CapturingDevice;
    // The type fixes neither the number of rows nor their lengths, and rows may differ in length,
    // so check both sizes before indexing. Angles are whole numbers, whereas the geometry below
    // can hold fractions.
    Field<std::vector<std::vector<std::int32_t>>> ArrayAngle;
    Field<std::vector<std::vector<double>>> ArrayGeometry;
    Field<std::int32_t> RefChan;
    Field<Text> DataFormat;
    Field<std::int32_t> NumChannles;
    Field<std::int32_t> Nmeasurement;
    Field<std::int32_t> Nmic;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_MIC;
        static constexpr std::array table{
            wire<&Self::CapturingDevice>("CapturingDevice"), wire<&Self::ArrayAngle>("ArrayAngle"),
            wire<&Self::ArrayGeometry>("ArrayGeometry"),     wire<&Self::RefChan>("RefChan"),
            wire<&Self::DataFormat>("DataFormat"),           wire<&Self::NumChannles>("NumChannles"),
            wire<&Self::Nmeasurement>("Nmeasurement"),       wire<&Self::Nmic>("Nmic"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
