#pragma once

#include "api/Text.h"
#include "api/body/MultipartFormData.h"
#include "api/model/ReplyBounds.h"

#include <cpprest/json.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <span>

namespace org::openapitools::client::model
{

class FieldBase;
class ModelBase;

template <typename T>
concept Model = std::derived_from<T, ModelBase>;

/** An enumeration that travels as text. Its model declares a friend `wireTexts`, which gives an EnumTexts. */
template <typename T>
concept WireEnum = requires(T value)
{
    wireTexts(value).name;
};

/** The name of an enumeration, and the texts of its values in their order. */
template <std::size_t Size>
struct EnumTexts
{
    std::string_view name;
    std::array<std::string_view, Size> texts;
};

/** A list of nested models. */
template <typename T>
using Models = std::vector<std::shared_ptr<T>>;

/** One row of a model's table: a wire key and the way to its member. Made by `wire`. */
struct WireField
{
    std::string_view key;
    FieldBase& (*access)(ModelBase&);
    const FieldBase& (*accessConst)(const ModelBase&);
};

/** The base of every record on the wire. A model adds only its fields and their table; see Field.h.

    Reading is lenient: an absent or null key leaves its field alone, and a value of the wrong type sets its field to a
    fallback (0, NaN, false, empty) and makes the result false. Only an unknown enumeration text
    (std::invalid_argument) and a date that is no string or a part that is no JSON (web::json::json_exception) throw.
*/
class ModelBase
{
public:
    virtual ~ModelBase() = default;

    /** The backend constrains nothing but the types of the fields, so every model is valid. */
    void validate() const {}

    /** The flag of the model as a whole, apart from those of its fields. Nothing sets a whole model, so it is false. */
    static constexpr bool isSet() { return false; }

    /** An object of the fields that are set, its keys in ascending order. */
    web::json::value toJson() const;

    /** Reads the keys that `json` has; anything but an object has none. */
    bool fromJson(const web::json::value& json);

    /** Adds one part for each field that is set, named by the prefix, a dot unless the prefix is empty, and the key. */
    void toMultipart(MultipartFormData& multipart, const Text& prefix) const;

    /** Reads the parts that toMultipart would write. A part that holds no value leaves its field unset. */
    bool fromMultiPart(const MultipartFormData& multipart, const Text& prefix);

    // One value to JSON

    template <typename T>
    static web::json::value toJson(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return web::json::value(value);
        else
            return web::json::value::string(toString(value));
    }

    template <Model T>
    static web::json::value toJson(const std::shared_ptr<T>& nested)
    {
        return nested != nullptr ? nested->toJson() : web::json::value::null();
    }

    template <typename T>
    static web::json::value toJson(const std::vector<T>& list)
    {
        std::vector<web::json::value> elements;
        elements.reserve(list.size());

        for (const auto& element : list)
            elements.push_back(toJson(element));

        return web::json::value::array(std::move(elements));
    }

    // One value from JSON; the result tells whether it had the right type

    static bool fromJson(const web::json::value& json, std::int32_t& target);
    static bool fromJson(const web::json::value& json, std::int64_t& target);
    static bool fromJson(const web::json::value& json, double& target);
    static bool fromJson(const web::json::value& json, bool& target);
    static bool fromJson(const web::json::value& json, Text& target);
    static bool fromJson(const web::json::value& json, utility::datetime& target);

    template <WireEnum T>
    static bool fromJson(const web::json::value& json, T& target)
    {
        return fromString(json.is_string() ? json.as_string() : Text(), target);
    }

    template <Model T>
    static bool fromJson(const web::json::value& json, std::shared_ptr<T>& target)
    {
        if (target == nullptr)
            target = std::make_shared<T>();

        return target->fromJson(json);
    }

    /** Appends. An element that cannot be read keeps its place with its fallback. */
    template <typename T>
    static bool fromJson(const web::json::value& json, std::vector<T>& target)
    {
        if (!json.is_array())
            return false;

        bool allRead = true;

        for (const auto& element : json.as_array())
            allRead &= fromJson(element, target.emplace_back());

        return allRead;
    }

    // One value to the text of a part

    static Text toString(std::int32_t value);
    static Text toString(std::int64_t value);
    static Text toString(double value);
    static Text toString(bool value);
    static Text toString(const Text& value);
    static Text toString(const utility::datetime& value);

    template <WireEnum T>
    static Text toString(T value)
    {
        return toText(wireTexts(value).texts.at(static_cast<std::size_t>(value)));
    }

    template <Model T>
    static Text toString(const std::shared_ptr<T>& nested)
    {
        return toJson(nested).serialize();
    }

    template <typename T>
    static Text toString(const std::vector<T>& list)
    {
        return toJson(list).serialize();
    }

    // One value from the text of a part

    static bool fromString(const Text& text, std::int32_t& target);
    static bool fromString(const Text& text, std::int64_t& target);
    static bool fromString(const Text& text, double& target);
    static bool fromString(const Text& text, bool& target);
    static bool fromString(const Text& text, Text& target);
    static bool fromString(const Text& text, utility::datetime& target);

    template <WireEnum T>
    static bool fromString(const Text& text, T& target)
    {
        const auto table = wireTexts(target);
        target = static_cast<T>(findEnumText(table.name, table.texts, text));
        return true;
    }

    template <Model T>
    static bool fromString(const Text& text, std::shared_ptr<T>& target)
    {
        return fromJson(ReplyBounds::parse(text), target);
    }

    /** A value that is no array counts as one element. */
    template <typename T>
    static bool fromString(const Text& text, std::vector<T>& target)
    {
        const auto json = ReplyBounds::parse(text);
        return json.is_array() ? fromJson(json, target) : fromJson(json, target.emplace_back());
    }

    // One value and its part

    template <typename T>
    static std::shared_ptr<HttpContent> toHttpContent(const Text& name, const T& value)
    {
        return makePart(name, toString(value), {});
    }

    /** A null pointer gives a part on which nothing is set. */
    template <Model T>
    static std::shared_ptr<HttpContent> toHttpContent(const Text& name, const std::shared_ptr<T>& nested)
    {
        return nested != nullptr ? makePart(name, toString(nested), jsonMediaType) : std::make_shared<HttpContent>();
    }

    /** A file part under another name. A null pointer gives a part on which nothing is set. */
    static std::shared_ptr<HttpContent> toHttpContent(const Text& name, const std::shared_ptr<HttpContent>& file);

    template <typename T>
    static bool fromHttpContent(const std::shared_ptr<HttpContent>& part, T& target)
    {
        return part != nullptr && part->data != nullptr && fromString(toText(part->readData()), target);
    }

protected:
    /** The model's table, in the order in which its fields are read and written. */
    virtual std::span<const WireField> fields() const = 0;

private:
    static std::size_t findEnumText(std::string_view enumName, std::span<const std::string_view> texts,
                                    const Text& text);
    static std::shared_ptr<HttpContent> makePart(const Text& name, const Text& data, std::string_view contentType);
};

} // namespace org::openapitools::client::model
