#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <string_view>
#include <unordered_map>

namespace ostrel
{
/** The keys that a JSON reader keeps: a fixed vocabulary, so that no key from a file enters the framework's pool of
    identifiers and no object holds more members than the vocabulary has. Immutable once made; any thread. */
class JsonKeys
{
public:
    /** Keeps the given keys, which must outlive this. */
    JsonKeys(std::initializer_list<const juce::Identifier*> keys);

    /** The key spelt so, or nullptr if it is not one of these. */
    const juce::Identifier* find(std::string_view spelling) const;

    /** Every key that the product's records, settings, lists and stored sign-in read: those of constants/. */
    static const JsonKeys& product();

private:
    std::unordered_map<std::string_view, const juce::Identifier*> bySpelling;
};
} // namespace ostrel
