#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** Where the package of a space or a headphone emulation can be fetched. */
struct ContentDownloadLink : ModelBase
{
    Field<std::int32_t> id;
    Field<std::int32_t> version;
    Field<Text> zipFileLink;
    Field<Text> zipFileMD5;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&ContentDownloadLink::id>("id"),
            wire<&ContentDownloadLink::version>("version"),
            wire<&ContentDownloadLink::zipFileLink>("zipFileLink"),
            wire<&ContentDownloadLink::zipFileMD5>("zipFileMD5"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
