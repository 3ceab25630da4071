#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** A binaural profile and where its package can be fetched. */
struct BinauralProfile : ModelBase
{
    Field<std::int64_t> id;
    Field<std::int64_t> binauralId;
    Field<std::int64_t> version;
    Field<Text> name;
    Field<Text> zipFileLink;
    Field<Text> zipFileMD5;
    Field<Text> binFileBaseName;
    Field<bool> isDefaultProfile;
    Field<bool> isUserProfile;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&BinauralProfile::id>("id"),
            wire<&BinauralProfile::binauralId>("binauralId"),
            wire<&BinauralProfile::version>("version"),
            wire<&BinauralProfile::name>("name"),
            wire<&BinauralProfile::zipFileLink>("zipFileLink"),
            wire<&BinauralProfile::zipFileMD5>("zipFileMD5"),
            wire<&BinauralProfile::binFileBaseName>("binFileBaseName"),
            wire<&BinauralProfile::isDefaultProfile>("isDefaultProfile"),
            wire<&BinauralProfile::isUserProfile>("isUserProfile"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
