#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{
/** The names of elements and attributes that one kind of XML file uses. The reader keeps those alone: any other element
    is skipped with all it holds, and any other attribute is left out, so that no name from a file is ever stored or
    made an identifier. Made once, then read by any thread. */
class XmlVocabulary
{
public:
    /** How an element's name in a file is matched against the list. */
    enum class Match
    {
        /** The whole name, as written in the list. */
        exact,
        /** The whole name, ASCII letters in either case. */
        ignoringCase,
        /** The name after its last ':', whatever the prefix, as drawings are read. */
        localName,
        /** The name up to its first ':', which the state's root may carry after its name. */
        beforeColon,
    };

    struct Names
    {
        std::vector<const char*> elements;
        std::vector<const char*> attributes;
        /** Elements whose names are one of these followed by a decimal number, as "fav12". */
        std::vector<const char*> numbered = {};
        Match match = Match::exact;
        /** Whether text between tags is kept; otherwise only elements and attributes are. */
        bool keepsText = false;
    };

    explicit XmlVocabulary(const Names& names);

    /** The tag that a kept element takes in the tree: the list's own name where it was matched exactly, else the name
        as the file writes it. Empty for an element that is skipped. */
    juce::String findElement(std::string_view name) const;

    /** The identifier of a kept attribute, or null for one that is left out. */
    const juce::Identifier* findAttribute(std::string_view name) const;

    bool keepsText() const noexcept { return text; }

private:
    std::string getKey(std::string_view name) const;

    struct Element
    {
        std::string spelling;
        juce::String tag;
    };

    std::map<std::string, Element, std::less<>> elements;
    std::map<std::string, juce::Identifier, std::less<>> attributes;
    std::vector<std::string> numbered;
    Match match;
    bool text;
};
} // namespace ostrel
