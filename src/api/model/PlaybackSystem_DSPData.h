/*
 * Carries the renderer settings of one playback system as a flat record of numbers, texts and one
 * flag. The private fields() pairs a pointer to each member with its wire name and hands the list
 * out through the virtual of ModelBase, so code that knows only the base can reach the members.
 * Playbacksystem holds this record behind a shared pointer.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The renderer parameters of a playback system. */
struct PlaybackSystem_DSPData : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<Text> renderingDevice;
    Field<std::int32_t> Nsh;
    Field<std::int32_t> Fs;
    Field<std::int32_t> InputFrameSize;
    Field<std::int32_t> DecoderLength;
    Field<std::int32_t> TransformSize;
    Field<std::int32_t> BlockLengthLate;
    Field<std::int32_t> NblocksLate;
    Field<std::int32_t> Nspeak;
    Field<bool> CommonLate;
    Field<std::int32_t> NbitFixedPoint;
    // Separate from the 64-bit version above: it has its own wire name and is 32 bits wide.
    Field<std::int32_t> DataVersion;
    Field<Text> FilterCoefficientUID;

private:
    std::span<const WireField> fields() const override
    {
        using Self = PlaybackSystem_DSPData;
        // The returned span owns nothing and points into this array, so the array must be static;
        // a table local to the call would be gone at the return.
        static constexpr std::array table{
            wire<&Self::id>("id"),
            wire<&Self::version>("version"),
            wire<&Self::renderingDevice>("renderingDevice"),
            wire<&Self::Nsh>("Nsh"),
            wire<&Self::Fs>("Fs"),
            wire<&Self::InputFrameSize>("InputFrameSize"),
            wire<&Self::DecoderLength>("DecoderLength"),
            wire<&Self::TransformSize>("TransformSize"),
            wire<&Self::BlockLengthLate>("BlockLengthLate"),
            wire<&Self::NblocksLate>("NblocksLate"),
            wire<&Self::Nspeak>("Nspeak"),
            wire<&Self::CommonLate>("CommonLate"),
            wire<&Self::NbitFixedPoint>("NbitFixedPoint"),
            wire<&Self::DataVersion>("DataVersion"),
            wire<&Self::FilterCoefficientUID>("FilterCoefficientUID"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
