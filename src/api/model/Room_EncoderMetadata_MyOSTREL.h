/*
 * Carries the placement of the microphone and the time of a capture, as the MyOSTREL section of
 * Room_EncoderMetadata.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** Where the microphone stood during a capture, and when. */
struct Room_EncoderMetadata_MyOSTREL : ModelBase
{
    // A vector and not an array of three, so its size must be checked before element 2 is read;
    // the same goes for the orientation below.
    Field<std::vector<std::int32_t>> MicPosition_xyz;
    Field<std::vector<std::int32_t>> MicOrientation_ypr;
    Field<bool> AutoAlign;
    Field<Text> DateOfCapturing;

private:
    std::span<const WireField> fields() const override
    {
        using Self = Room_EncoderMetadata_MyOSTREL;
        static constexpr std::array table{
            wire<&Self::MicPosition_xyz>("MicPosition_xyz"),
            wire<&Self::MicOrientation_ypr>("MicOrientation_ypr"),
            wire<&Self::AutoAlign>("AutoAlign"),
            wire<&Self::DateOfCapturing>("DateOfCapturing"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
