#include "api/model/ModelBase.h"

#include "api/model/Field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace org::openapitools::client::model
{
namespace
{

using Json = web::json::value;

Text makePartName(const Text& prefix, std::string_view key)
{
    return prefix + toText(prefix.empty() || prefix.back() == '.' ? "" : ".") + toText(key);
}

// Both use the classic locale, because the host may have chosen one with a decimal comma.

template <typename Number>
Text writeNumber(Number value)
{
    utility::ostringstream_t stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

template <typename Number>
bool readNumber(const Text& text, Number& target)
{
    utility::istringstream_t stream(text);
    stream.imbue(std::locale::classic());
    return !(stream >> target).fail();
}

} // namespace

Json ModelBase::toJson() const
{
    auto object = Json::object();

    for (const auto& row : fields())
        if (const auto& field = row.accessConst(*this); field.isSet())
            object[toText(row.key)] = field.toJson();

    return object;
}

bool ModelBase::fromJson(const Json& json)
{
    if (!json.is_object())
        return true;

    const auto& object = json.as_object();
    bool allRead = true;

    for (const auto& row : fields())
        if (const auto member = object.find(toText(row.key)); member != object.end() && !member->second.is_null())
            allRead &= row.access(*this).fromJson(member->second);

    return allRead;
}

void ModelBase::toMultipart(MultipartFormData& multipart, const Text& prefix) const
{
    for (const auto& row : fields())
        if (const auto& field = row.accessConst(*this); field.isSet())
            multipart.add(field.toPart(makePartName(prefix, row.key)));
}

bool ModelBase::fromMultiPart(const MultipartFormData& multipart, const Text& prefix)
{
    bool allRead = true;

    for (const auto& row : fields())
        if (const auto part = multipart.getContent(makePartName(prefix, row.key)))
            allRead &= row.access(*this).fromPart(part);

    return allRead;
}

bool ModelBase::fromJson(const Json& json, std::int32_t& target)
{
    target = json.is_integer() ? static_cast<std::int32_t>(json.as_number().to_int64()) : 0;
    return json.is_integer();
}

bool ModelBase::fromJson(const Json& json, std::int64_t& target)
{
    // Converting a real number beyond this would be undefined.
    constexpr double twoToThe63 = 0x1p63;
    const bool fits = json.is_integer() || (json.is_number() && std::abs(json.as_double()) < twoToThe63);
    target = fits ? json.as_number().to_int64() : 0;
    return fits;
}

bool ModelBase::fromJson(const Json& json, double& target)
{
    target = json.is_number() ? json.as_double() : std::numeric_limits<double>::quiet_NaN();
    return json.is_number();
}

bool ModelBase::fromJson(const Json& json, bool& target)
{
    target = json.is_boolean() && json.as_bool();
    return json.is_boolean();
}

bool ModelBase::fromJson(const Json& json, Text& target)
{
    target = json.is_string() ? json.as_string() : Text();
    return json.is_string();
}

bool ModelBase::fromJson(const Json& json, utility::datetime& target)
{
    fromString(json.is_null() ? Text() : json.as_string(), target);
    return target.is_initialized();
}

Text ModelBase::toString(std::int32_t value)
{
    return writeNumber(value);
}

Text ModelBase::toString(std::int64_t value)
{
    return writeNumber(value);
}

Text ModelBase::toString(double value)
{
    return writeNumber(value);
}

Text ModelBase::toString(bool value)
{
    return writeNumber(value);
}

Text ModelBase::toString(const Text& value)
{
    return value;
}

Text ModelBase::toString(const utility::datetime& value)
{
    return value.to_string(utility::datetime::ISO_8601);
}

bool ModelBase::fromString(const Text& text, std::int32_t& target)
{
    return readNumber(text, target);
}

bool ModelBase::fromString(const Text& text, std::int64_t& target)
{
    return readNumber(text, target);
}

bool ModelBase::fromString(const Text& text, double& target)
{
    return readNumber(text, target);
}

bool ModelBase::fromString(const Text& text, bool& target)
{
    return readNumber(text, target);
}

bool ModelBase::fromString(const Text& text, Text& target)
{
    target = text;
    return true;
}

bool ModelBase::fromString(const Text& text, utility::datetime& target)
{
    target = utility::datetime::from_string(text, utility::datetime::ISO_8601);
    return true;
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const Text& name, const std::shared_ptr<HttpContent>& file)
{
    if (file == nullptr)
        return std::make_shared<HttpContent>();

    auto part = std::make_shared<HttpContent>(*file);
    part->name = name;
    return part;
}

std::size_t ModelBase::findEnumText(std::string_view enumName, std::span<const std::string_view> texts,
                                    const Text& text)
{
    const auto found = std::ranges::find(texts, toUtf8(text));

    if (found == texts.end())
        throw std::invalid_argument(std::string("Invalid value for conversion to ").append(enumName));

    return static_cast<std::size_t>(found - texts.begin());
}

std::shared_ptr<HttpContent> ModelBase::makePart(const Text& name, const Text& data, std::string_view contentType)
{
    auto part = std::make_shared<HttpContent>();
    part->contentDisposition = toText("form-data");
    part->name = name;
    part->contentType = toText(contentType);
    part->data = std::make_shared<std::istringstream>(toUtf8(data));
    return part;
}

} // namespace org::openapitools::client::model
