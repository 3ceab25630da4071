#pragma once

#include "api/model/ModelBase.h"

namespace org::openapitools::client::model
{

/** A field of any type, as ModelBase sees it. */
class FieldBase
{
public:
    /** Whether it was given a value, and so goes on the wire. */
    bool isSet() const { return hasValue; }

    virtual web::json::value toJson() const = 0;
    virtual bool fromJson(const web::json::value& json) = 0;
    virtual std::shared_ptr<HttpContent> toPart(const Text& name) const = 0;
    virtual bool fromPart(const std::shared_ptr<HttpContent>& part) = 0;

protected:
    ~FieldBase() = default;

    bool hasValue = false;
};

/** A member of a model: a value and whether it is set. To add one, declare it and give it a row in `fields`:

        Field<Text> name;
        ...
        wire<&Tag::name>("name"),
*/
template <typename T>
class Field final : public FieldBase
{
public:
    /** 0, false, empty or null while the field is unset. */
    const T& get() const { return value; }

    void set(T newValue)
    {
        value = std::move(newValue);
        hasValue = true;
    }

    web::json::value toJson() const override { return ModelBase::toJson(value); }

    bool fromJson(const web::json::value& json) override
    {
        T read{};
        const bool wasRead = ModelBase::fromJson(json, read);
        set(std::move(read));
        return wasRead;
    }

    std::shared_ptr<HttpContent> toPart(const Text& name) const override
    {
        return ModelBase::toHttpContent(name, value);
    }

    bool fromPart(const std::shared_ptr<HttpContent>& part) override
    {
        T read{};
        const bool wasRead = ModelBase::fromHttpContent(part, read);
        const bool wasReadInPart = part->data != nullptr && !std::is_arithmetic_v<T>;

        if (wasRead || wasReadInPart)
            set(std::move(read));

        return wasRead;
    }

private:
    T value{};
};

/** The model that a pointer to a member belongs to. Only named in `decltype`. */
template <typename Owner, typename Member>
Owner ownerOf(Member Owner::*);

/** The row that ties `key` to a member. */
template <auto Member>
constexpr WireField wire(std::string_view key)
{
    using Owner = decltype(ownerOf(Member));

    return {key, [](ModelBase& owner) -> FieldBase& { return static_cast<Owner&>(owner).*Member; },
            [](const ModelBase& owner) -> const FieldBase& { return static_cast<const Owner&>(owner).*Member; }};
}

} // namespace org::openapitools::client::model
