#pragma once

#include "api/model/Field.h"
#include "api/model/HeadphoneEmulationPreview.h"

namespace org::openapitools::client::model
{

/** The full record of a headphone emulation. */
struct HeadphoneEmulation : ModelBase
{
    Field<std::int64_t> id;
    Field<std::shared_ptr<HeadphoneEmulationPreview>> info;
    Field<Text> BigImage;
    Field<Text> binFileBaseName;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&HeadphoneEmulation::id>("id"),
            wire<&HeadphoneEmulation::info>("info"),
            wire<&HeadphoneEmulation::BigImage>("BigImage"),
            wire<&HeadphoneEmulation::binFileBaseName>("binFileBaseName"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
