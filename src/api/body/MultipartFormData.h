#pragma once

#include "api/body/HttpContent.h"
#include "api/body/IHttpBody.h"

#include <vector>

namespace org::openapitools::client::model
{

/** A "multipart/form-data" body. */
class MultipartFormData : public IHttpBody
{
public:
    /** Draws a random UUID as the boundary. */
    MultipartFormData();

    /** Appends a part, which must not be null. Parts of the same name are all written. */
    void add(std::shared_ptr<HttpContent> part);

    /** The last part of that name, or null. */
    std::shared_ptr<HttpContent> getContent(const Text& name) const;
    bool hasContent(const Text& name) const { return getContent(name) != nullptr; }

    const Text& getBoundary() const { return boundary; }

    void writeTo(std::ostream& target) const override;

private:
    Text boundary;
    std::vector<std::shared_ptr<HttpContent>> parts;
};

} // namespace org::openapitools::client::model
