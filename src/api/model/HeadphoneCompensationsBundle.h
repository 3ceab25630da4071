#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The package that holds all headphone compensations. */
struct HeadphoneCompensationsBundle : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<Text> name;
    Field<Text> zipFileLink;
    Field<Text> zipFileMD5;

private:
    std::span<const WireField> fields() const override
    {
        using Self = HeadphoneCompensationsBundle;
        static constexpr std::array table{
            wire<&Self::id>("id"),
            wire<&Self::version>("version"),
            wire<&Self::name>("name"),
            wire<&Self::zipFileLink>("zipFileLink"),
            wire<&Self::zipFileMD5>("zipFileMD5"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
