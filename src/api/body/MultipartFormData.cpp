#include "api/body/MultipartFormData.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>

namespace org::openapitools::client::model
{

MultipartFormData::MultipartFormData() : boundary(toText(to_string(boost::uuids::random_generator()()))) {}

void MultipartFormData::add(std::shared_ptr<HttpContent> part)
{
    parts.push_back(std::move(part));
}

std::shared_ptr<HttpContent> MultipartFormData::getContent(const Text& name) const
{
    const auto found = std::find_if(parts.rbegin(), parts.rend(), [&](const auto& part) { return part->name == name; });
    return found != parts.rend() ? *found : nullptr;
}

void MultipartFormData::writeTo(std::ostream& target) const
{
    const auto delimiter = "\r\n--" + toUtf8(boundary);

    const auto writeUnlessEmpty = [&](std::string_view before, const Text& text, std::string_view after)
    {
        if (!text.empty())
            target << before << toUtf8(text) << after;
    };

    for (const auto& part : parts)
    {
        target << delimiter << "\r\nContent-Disposition: " << toUtf8(part->contentDisposition);
        writeUnlessEmpty("; name=\"", part->name, "\"");
        writeUnlessEmpty("; filename=\"", part->fileName, "\"");
        writeUnlessEmpty("\r\nContent-Type: ", part->contentType, "");
        target << "\r\n\r\n";
        part->writeTo(target);
    }

    target << delimiter << "--\r\n";
}

} // namespace org::openapitools::client::model
