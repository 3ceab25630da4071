#pragma once

#include "api/Text.h"

#include <istream>
#include <iterator>
#include <memory>

namespace org::openapitools::client::model
{

/** One part of a multipart body. */
struct HttpContent
{
    /** All of the data, wherever the stream stood; empty without a stream. */
    std::string readData() const
    {
        if (data == nullptr)
            return {};

        data->clear();
        data->seekg(0);
        return {std::istreambuf_iterator<char>(*data), {}};
    }

    void writeTo(std::ostream& target) const { target << readData(); }

    Text contentDisposition;
    Text name;
    Text fileName;
    Text contentType;
    std::shared_ptr<std::istream> data;
};

} // namespace org::openapitools::client::model
