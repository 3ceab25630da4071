/*
 * Gathers properties in a sorted map and turns them into a JSON object at the end. Setting a key
 * twice keeps the later value.
 */
#include "content/records/RecordFields.h"

namespace ostrel
{
SortedObject& SortedObject::set(const juce::Identifier& key, juce::var value)
{
    properties[key.toString()] = std::move(value);
    return *this;
}

SortedObject& SortedObject::remove(const juce::Identifier& key)
{
    properties.erase(key.toString());
    return *this;
}

juce::var SortedObject::toVar() const
{
    const juce::DynamicObject::Ptr object = new juce::DynamicObject;

    // DynamicObject keeps the order of insertion, so walking the sorted map is what orders the
    // output.
    for (const auto& [key, value] : properties)
        object->setProperty(key, value);

    return object.get();
}

juce::Array<juce::var> getElements(const juce::var& value)
{
    return value.isArray() ? *value.getArray() : juce::Array<juce::var>();
}
} // namespace ostrel
