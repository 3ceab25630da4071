/*
 * Holds one value for each row of the key table, in an array behind a mutex. What comes in through
 * setValue() or a loaded tree passes through convert(), so that a slot keeps the type of its key.
 * Keys serve directly as indices, so the table's rows must stand in the order of the keys.
 */
#include "processor/state/NonParameterDataManager.h"

#include "constants/DefaultEQ.h"
#include "constants/StateKeys.h"

#include <map>
#include <string_view>

namespace ostrel
{
namespace
{

// A void value gives the type's zero: 0, false or an empty text. For an Int key, 2.7 goes through
// the text "2.7" and becomes 2.
juce::var convert(const juce::var& value, NonParameterValueType type)
{
    switch (type)
    {
        case NonParameterValueType::Int:
            return value.toString().getIntValue();
        case NonParameterValueType::Int64:
            return value.toString().getLargeIntValue();
        case NonParameterValueType::Bool:
            return static_cast<bool>(value);
        case NonParameterValueType::Double:
            return value.toString().getDoubleValue();
        case NonParameterValueType::Text:
            return value.toString();
    }

    return {};
}

} // namespace

NonParameterDataManager::NonParameterDataManager()
{
    for (size_t row = 0; row < values.size(); ++row)
        values[row] = convert({}, NonParameterDataKeyTable[row].type);

    // These defaults differ from zero, so they must follow the loop that fills every row.
    for (const auto key :
         {kSelectedSpacesFilter, kSelectedSpacesOrder, kSelectedHeadphonesFilter, kSelectedHeadphonesOrder})
        values[key] = 1;

    values[kSpatialEngineOrder] = 3;
    values[kOutputEQ] = DefaultEQText;
}

juce::var NonParameterDataManager::getValue(NonParameterKey key) const
{
    const std::scoped_lock lock(mutex);
    return values[key];
}

void NonParameterDataManager::setValue(NonParameterKey key, const juce::var& value)
{
    const std::scoped_lock lock(mutex);
    values[key] = convert(value, NonParameterDataKeyTable[key].type);
}

juce::ValueTree NonParameterDataManager::toValueTree() const
{
    // Sorting by name keeps the order of the properties the same from call to call, which
    // InternalChangeWatcher needs for its comparison.
    std::map<std::string_view, juce::var> byName;
    {
        const std::scoped_lock lock(mutex);

        for (size_t row = 0; row < values.size(); ++row)
            byName.emplace(NonParameterDataKeyTable[row].name, values[row]);
    }

    juce::ValueTree tree(StateXmlKeys::nonParData);

    for (const auto& [name, value] : byName)
        tree.setProperty(juce::String(name.data(), name.size()), value, nullptr);

    return tree;
}

void NonParameterDataManager::loadFromValueTree(const juce::ValueTree& tree)
{
    // Held for the whole loop, so that no getValue() falls between two loaded keys.
    const std::scoped_lock lock(mutex);

    for (size_t row = 0; row < values.size(); ++row)
        if (const auto* value = tree.getPropertyPointer(NonParameterDataKeyTable[row].name))
            values[row] = convert(*value, NonParameterDataKeyTable[row].type);
}

} // namespace ostrel
