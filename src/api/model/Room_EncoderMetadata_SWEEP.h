/*
 * Carries the lengths, frequency and pauses of the measurement signal, as the SWEEP section of
 * Room_EncoderMetadata. All members are 32-bit whole numbers but for one list of names.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The measurement sweep of a capture. */
struct Room_EncoderMetadata_SWEEP : ModelBase
{
    Field<std::int32_t> SweepLength;
    Field<std::int32_t> Lookahead;
    Field<std::int32_t> TriggerLength;
    Field<std::int32_t> TriggerFreq;
    Field<std::int32_t> PauseLengthOnset;
    // May hold any number of names, including none; no count stands beside it in this section, so
    // its own size is the one to use.
    Field<std::vector<Text>> SweepResponseNames;
    Field<std::int32_t> PauseLength;
    Field<std::int32_t> RTmax;
    Field<std::int32_t> SweepStart;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_SWEEP;
        // The wire names are separate from the C++ names: renaming a member leaves its text, and
        // so the wire format, as it is.
        static constexpr std::array table{
            wire<&Self::SweepLength>("SweepLength"),
            wire<&Self::Lookahead>("Lookahead"),
            wire<&Self::TriggerLength>("TriggerLength"),
            wire<&Self::TriggerFreq>("TriggerFreq"),
            wire<&Self::PauseLengthOnset>("PauseLengthOnset"),
            wire<&Self::SweepResponseNames>("SweepResponseNames"),
            wire<&Self::PauseLength>("PauseLength"),
            wire<&Self::RTmax>("RTmax"),
            wire<&Self::SweepStart>("SweepStart"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
