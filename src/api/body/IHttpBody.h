#pragma once

#include <ostream>

namespace org::openapitools::client::model
{

/** The body of a request. */
class IHttpBody
{
public:
    virtual ~IHttpBody() = default;

    /** Writes the bytes that go on the wire. */
    virtual void writeTo(std::ostream& target) const = 0;
};

} // namespace org::openapitools::client::model
