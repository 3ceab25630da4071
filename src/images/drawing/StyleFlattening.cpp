/*
 * Moves the styling of a drawing into plain attributes in three passes over the tree: collect the
 * sheets, rewrite each element, then remove the sheets. Collecting only reads, so a drawing with
 * too many sheets is refused before anything has changed. The sheets are gathered into one
 * ClassStyles, which the second pass shares for all elements.
 */
#include "images/drawing/StyleFlattening.h"

#include "images/drawing/ClassStyles.h"
#include "images/drawing/DrawingLimits.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace ostrel
{
namespace
{
// Visits a parent before its children, so sheets are added in that order. Text nodes are skipped,
// as they have no attributes to rewrite.
void forEachElement(juce::XmlElement& element, const std::function<void(juce::XmlElement&)>& visit)
{
    visit(element);

    for (auto* child : element.getChildIterator())
        if (!child->isTextElement())
            forEachElement(*child, visit);
}

/** The sheets that the parser reads: a "style" element in any group, and the first one in a "defs". Nothing if there
    are more than a drawing may have. */
std::optional<ClassStyles> collectSheets(juce::XmlElement& root)
{
    ClassStyles styles;
    int sheets = 0;

    forEachElement(
        root,
        [&styles, &sheets](juce::XmlElement& element)
        {
            const auto* firstInDefinitions = element.hasTagName("defs") ? element.getChildByName("style") : nullptr;

            // The count rises only for sheets that qualify, and goes on past the limit without
            // adding them, which is how the test below learns that there were too many.
            for (auto* child : element.getChildIterator())
                if (child->hasTagName("style") && (!element.hasTagName("defs") || child == firstInDefinitions)
                    && ++sheets <= DrawingLimits::styleSheets)
                    styles.addSheet(child->getAllSubText());
        });

    if (sheets > DrawingLimits::styleSheets)
        return std::nullopt;

    return styles;
}

void flattenElement(juce::XmlElement& element, ClassStyles& styles)
{
    const auto styleList = svg::toText(element.getStringAttribute("style"));
    // A "style" attribute that is not empty shuts out the class altogether: a property missing
    // from the list is not looked up in the sheets.
    const auto useClass = styleList.empty() && element.hasAttribute("class") && !styles.isEmpty();
    const auto* fromClass = useClass ? &styles.getProperties(element.getStringAttribute("class")) : nullptr;
    juce::StringPairArray kept;

    const auto keep = [&](const juce::String& name)
    {
        // The test is for presence, not content, so an attribute that is present but empty still
        // wins over the style list and the class.
        if (element.hasAttribute(name) && !kept.containsKey(name))
            kept.set(name, element.getStringAttribute(name));
    };

    for (const auto& property : svg::getStyleProperties())
    {
        keep(property);

        if (kept.containsKey(property))
            continue;

        if (!styleList.empty())
        {
            // An entry with an empty value counts as absent and leaves the property unset.
            if (const auto value = svg::findInStyleList(styleList, svg::toText(property), {}); value.isNotEmpty())
                kept.set(property, value);
        }
        else if (fromClass != nullptr && fromClass->containsKey(property))
        {
            kept.set(property, (*fromClass)[property]);
        }
    }

    // Neither list of names holds "style" or "class", so both disappear when the attributes are
    // cleared.
    for (const auto& name : svg::getOwnAttributes())
        keep(name);

    // Removing one attribute walks the list, so all go at once, and the kept ones come back.
    element.removeAllAttributes();

    for (int i = 0; i < kept.size(); ++i)
        element.setAttribute(kept.getAllKeys()[i], kept.getAllValues()[i]);
}

void removeSheets(juce::XmlElement& element)
{
    // Sheets are deleted before the loop starts, so the child list does not change while it is
    // walked.
    element.deleteAllChildElementsWithTagName("style");

    for (auto* child : element.getChildIterator())
        removeSheets(*child);
}
} // namespace

bool flattenStyles(juce::XmlElement& root)
{
    auto styles = collectSheets(root);
    if (!styles)
        return false;

    forEachElement(root, [&styles](juce::XmlElement& element) { flattenElement(element, *styles); });
    removeSheets(root);
    return true;
}
} // namespace ostrel
