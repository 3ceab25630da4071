#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <variant>

// What the records' fromVar and toVar are made of: a table that pairs each key with its member.
namespace ostrel
{
template <typename Record>
struct Field
{
    const juce::Identifier& key;
    std::variant<bool Record::*, int Record::*, juce::int64 Record::*, float Record::*, juce::String Record::*> member;
};

/** Collects the properties of a JSON object, which then lists them in ascending order of their keys. */
class SortedObject
{
public:
    SortedObject& set(const juce::Identifier& key, juce::var value);
    SortedObject& remove(const juce::Identifier& key);

    template <typename Record, size_t size>
    SortedObject& set(const Field<Record> (&fields)[size], const std::type_identity_t<Record>& record)
    {
        for (const auto& field : fields)
            std::visit([&](auto member) { set(field.key, record.*member); }, field.member);

        return *this;
    }

    juce::var toVar() const;

private:
    std::map<juce::String, juce::var> properties;
};

/** Sets every member in the table from its key, converting as juce::var does. */
template <typename Record, size_t size>
void readFields(const Field<Record> (&fields)[size], const juce::var& value, std::type_identity_t<Record>& record)
{
    for (const auto& field : fields)
    {
        const auto read = [&]<typename Value>(Value Record::*member)
        { record.*member = static_cast<Value>(value[field.key]); };
        std::visit(read, field.member);
    }
}

/** The record that consists of the table's members and defaults. */
template <typename Record, size_t size>
Record readRecord(const Field<Record> (&fields)[size], const juce::var& value)
{
    Record record;
    readFields(fields, value, record);
    return record;
}

/** The elements of a JSON array; none for any other value. */
juce::Array<juce::var> getElements(const juce::var& value);

/** The records in a JSON array by their IDs; of two with one ID, the first. */
template <typename Record>
std::map<juce::int64, Record> readRecordsById(const juce::var& list)
{
    std::map<juce::int64, Record> records;

    for (const auto& element : getElements(list))
    {
        const auto record = Record::fromVar(element);
        records.emplace(record.ID, record);
    }

    return records;
}

template <typename Record>
juce::var writeRecords(const std::map<juce::int64, Record>& records)
{
    juce::Array<juce::var> list;

    for (const auto& [id, record] : records)
        list.add(record.toVar());

    return list;
}
} // namespace ostrel
