#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** A single headphone compensation. */
struct HeadphoneCompensation : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> version;
    Field<bool> isUserProfile;
    Field<Text> name;
    Field<Text> binFileBaseName;
    Field<Text> zipFileLink;
    Field<Text> zipFileMD5;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&HeadphoneCompensation::id>("id"),
            wire<&HeadphoneCompensation::version>("version"),
            wire<&HeadphoneCompensation::isUserProfile>("isUserProfile"),
            wire<&HeadphoneCompensation::name>("name"),
            wire<&HeadphoneCompensation::binFileBaseName>("binFileBaseName"),
            wire<&HeadphoneCompensation::zipFileLink>("zipFileLink"),
            wire<&HeadphoneCompensation::zipFileMD5>("zipFileMD5"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
