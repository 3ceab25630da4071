/*
 * Carries the window lengths, onset length and filter limits used to analyse a capture, as the DOA
 * section of Room_EncoderMetadata. ModelBase reaches them through the table in fields().
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The settings of the direction-of-arrival analysis of a capture. */
struct Room_EncoderMetadata_DOA : ModelBase
{
    Field<Text> Estimation;
    Field<std::int32_t> SmoothWinLen;
    Field<std::int32_t> AnalysisWinLen;
    Field<std::int32_t> OnsetLength;
    // Both filter limits are whole numbers. They are independent members, so a change of one
    // leaves the other as it was.
    Field<std::int32_t> FilterRawLowFreq;
    Field<std::int32_t> FilterRawHighFreq;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_DOA;
        static constexpr std::array table{
            wire<&Self::Estimation>("Estimation"),
            wire<&Self::SmoothWinLen>("SmoothWinLen"),
            wire<&Self::AnalysisWinLen>("AnalysisWinLen"),
            wire<&Self::OnsetLength>("OnsetLength"),
            wire<&Self::FilterRawLowFreq>("FilterRawLowFreq"),
            wire<&Self::FilterRawHighFreq>("FilterRawHighFreq"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
