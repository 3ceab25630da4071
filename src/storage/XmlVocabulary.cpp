/*
 * Holds the names that one kind of file may use and answers the reader's lookups. The constructor
 * copies them into sorted maps, and the lookups only read these, so threads can share an object.
 * An element's name is first reduced to a key by the matching rule; an attribute's is looked up as
 * it stands.
 */
#include "storage/XmlVocabulary.h"

#include <algorithm>

namespace ostrel
{
namespace
{
/** Decimal numbers of up to 18 digits, which a 64-bit count holds. */
bool isDecimalNumber(std::string_view text)
{
    // Leading zeros pass, so "007" counts as a number.
    return !text.empty() && text.size() <= 18 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string toLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
} // namespace

XmlVocabulary::XmlVocabulary(const Names& names) : match(names.match), text(names.keepsText)
{
    // Where two names give the same key, the first stays. Names are stored with any ':' they hold.
    for (const auto* name : names.elements)
        elements.emplace(getKey(name), Element{name, juce::String(name)});

    for (const auto* name : names.attributes)
        attributes.emplace(name, juce::Identifier(name));

    for (const auto* prefix : names.numbered)
        numbered.emplace_back(getKey(prefix));
}

std::string XmlVocabulary::getKey(std::string_view name) const
{
    return match == Match::ignoringCase ? toLowerAscii(name) : std::string(name);
}

juce::String XmlVocabulary::findElement(std::string_view name) const
{
    auto key = name;
    // Owns the bytes that `key` views when case is ignored, so it must outlive the lookups below.
    std::string lower;

    // Without a ':' both cuts keep the whole name: rfind() gives npos, and npos + 1 wraps to 0.
    // With one, "a:b:c" becomes "c" by localName and "a" by beforeColon.
    if (match == Match::localName)
        key = key.substr(key.rfind(':') + 1);
    else if (match == Match::beforeColon)
        key = key.substr(0, key.find(':'));
    else if (match == Match::ignoringCase)
        key = lower = toLowerAscii(name);

    const bool known = [&]
    {
        if (elements.contains(key))
            return true;

        return std::ranges::any_of(numbered, [&](const std::string& prefix)
                                   { return key.starts_with(prefix) && isDecimalNumber(key.substr(prefix.size())); });
    }();

    if (!known)
        return {};

    // The list's own string is shared by every element of that name, which saves an allocation for each.
    if (const auto found = elements.find(key); found != elements.end() && found->second.spelling == name)
        return found->second.tag;

    // Numbered names, and those spelled otherwise than in the list, keep the file's spelling,
    // prefix or suffix included.
    return juce::String::fromUTF8(name.data(), static_cast<int>(name.size()));
}

const juce::Identifier* XmlVocabulary::findAttribute(std::string_view name) const
{
    const auto found = attributes.find(name);
    // Points into the map, so it is valid only while this vocabulary lives.
    return found != attributes.end() ? &found->second : nullptr;
}
} // namespace ostrel
