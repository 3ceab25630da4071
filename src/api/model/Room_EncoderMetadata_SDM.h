/*
 * Carries the switches, named methods and numbers of the spatial decomposition, as the SDM section
 * of Room_EncoderMetadata. Some settings are flags and others are texts, a difference that the
 * member types show and the names do not. The table in fields() hands them all to ModelBase.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The settings of the spatial decomposition of a capture. */
struct Room_EncoderMetadata_SDM : ModelBase
{
    Field<Text> UpmixType;
    Field<bool> Denoising;
    Field<bool> SpectralDecayCorrection;
    // A text, although SpectralDecayCorrection just above is a flag. This one and DRRCorrection
    // must be compared with a word, not tested for true or false.
    Field<Text> ReverbCorrection;
    Field<Text> DRRCorrection;
    Field<bool> ApplyAllpass;
    Field<bool> ApplyDiffuseFilter;
    Field<Text> DataFormat;
    Field<std::vector<std::int32_t>> NominalLookingDirection;
    Field<std::int32_t> SpeedSound;
    Field<double> DSonsetThreshold;
    Field<Text> DECname;
    Field<std::int32_t> Nsh;
    // The delays are whole numbers and the Allpass_RT values are fractions, so they sit in two
    // vectors. Their lengths are independent: check both before walking them side by side.
    Field<std::vector<std::int32_t>> Allpass_delays;
    Field<std::vector<double>> Allpass_RT;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_SDM;
        static constexpr std::array table{
            wire<&Self::UpmixType>("UpmixType"),
            wire<&Self::Denoising>("Denoising"),
            wire<&Self::SpectralDecayCorrection>("SpectralDecayCorrection"),
            wire<&Self::ReverbCorrection>("ReverbCorrection"),
            wire<&Self::DRRCorrection>("DRRCorrection"),
            wire<&Self::ApplyAllpass>("ApplyAllpass"),
            wire<&Self::ApplyDiffuseFilter>("ApplyDiffuseFilter"),
            wire<&Self::DataFormat>("DataFormat"),
            wire<&Self::NominalLookingDirection>("NominalLookingDirection"),
            wire<&Self::SpeedSound>("SpeedSound"),
            wire<&Self::DSonsetThreshold>("DSonsetThreshold"),
            wire<&Self::DECname>("DECname"),
            wire<&Self::Nsh>("Nsh"),
            wire<&Self::Allpass_delays>("Allpass_delays"),
            wire<&Self::Allpass_RT>("Allpass_RT"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
