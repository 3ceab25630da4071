#pragma once

#include "images/drawing/SvgSyntax.h"

#include <map>
#include <vector>

namespace ostrel
{
/** The rules of a drawing's style sheets, looked up by class as the framework's parser looks them up, but at a cost in
    proportion to the sheets rather than to the sheets times the elements.

    The parser searches the whole text of its sheets for ".name" before "{" or "," once for each property of each
    element that has a class, newest sheet first, and takes a property from the first rule that has it; a property
    with a default of its own it takes from the first rule alone. Here each sheet is split once, and the properties of
    a class are worked out once. Any thread; one instance to a thread.
*/
class ClassStyles
{
public:
    /** Adds the text of a style sheet, which is searched before those added earlier. */
    void addSheet(const juce::String& text);

    /** True when no sheet has been added. */
    bool isEmpty() const noexcept { return sheets.empty(); }

    /** The style properties that an element of the class takes from the sheets, as property and value. */
    const juce::StringPairArray& getProperties(const juce::String& className);

    /** Names longer than this are not looked for: no drawing needs them, and each costs its length at every rule. */
    static constexpr int longestName = 256;

private:
    struct Rule
    {
        size_t selectorStart = 0;
        size_t trailingSpaces = 0;
        size_t bodyStart = svg::Text::npos;
        size_t bodyEnd = svg::Text::npos;
    };

    struct Sheet
    {
        svg::Text text;
        std::map<juce::String, std::vector<Rule>> rulesByName;
    };

    std::vector<svg::Text> findBodies(const juce::String& className) const;

    std::vector<Sheet> sheets;
    std::map<juce::String, juce::StringPairArray> propertiesByClass;
};
} // namespace ostrel
