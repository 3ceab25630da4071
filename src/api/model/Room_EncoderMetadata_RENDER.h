/*
 * Carries two rendering settings, as the RENDER section of Room_EncoderMetadata.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The rendering settings of a capture. */
struct Room_EncoderMetadata_RENDER : ModelBase
{
    // The MyOSTREL section has a flag of the same name; the two are separate members and can
    // differ.
    Field<bool> AutoAlign;
    Field<Text> RenderingDevice;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_RENDER;
        static constexpr std::array table{
            wire<&Self::AutoAlign>("AutoAlign"),
            wire<&Self::RenderingDevice>("RenderingDevice"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
