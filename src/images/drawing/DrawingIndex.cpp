/*
 * Walks the XML tree once, on construction, to fill tables of parents and of elements by id, and
 * answers later look-ups from them. Style and inheritance queries climb through the parent table
 * until an element states the attribute. The tables hold pointers into the tree, while transforms
 * are read on demand and remembered.
 */
#include "images/drawing/DrawingIndex.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
DrawingIndex::DrawingIndex(const juce::XmlElement& root)
{
    index(root, 0);
}

void DrawingIndex::index(const juce::XmlElement& parent, int depth)
{
    // Deeper than any drawing needs: what lies below is neither drawn nor searched.
    if (depth > DrawingLimits::nesting)
        return;

    for (const auto* child : parent.getChildIterator())
    {
        if (child->isTextElement())
            continue;

        parents[child] = &parent;

        // Elements that share an id are kept in search order, so find can pass over one that does
        // not fit and go on to the next.
        if (child->hasAttribute("id") && !child->hasTagName("defs"))
            elementsById[child->getStringAttribute("id")].push_back(child);

        index(*child, depth + 1);
    }
}

const juce::XmlElement* DrawingIndex::find(const juce::String& id,
                                           const std::function<bool(const juce::XmlElement&)>& fits) const
{
    const auto found = elementsById.find(id);

    if (found != elementsById.end())
        for (const auto* element : found->second)
            if (fits(*element))
                return element;

    return nullptr;
}

const juce::XmlElement* DrawingIndex::getParent(const juce::XmlElement& element) const
{
    const auto found = parents.find(&element);
    return found != parents.end() ? found->second : nullptr;
}

std::optional<juce::String> DrawingIndex::getStyle(const juce::XmlElement& element, const char* property) const
{
    // An "inherit" does not end the climb: on a path whose group says "red" it gives "red", and
    // with nothing stated above it gives no value.
    for (const auto* at = &element; at != nullptr; at = getParent(*at))
    {
        if (!at->hasAttribute(property))
            continue;

        const auto& value = at->getStringAttribute(property);

        // No value that the product reads is this long; one that is would be read again for every element below.
        if (static_cast<int>(value.getCharPointer().lengthUpTo(DrawingLimits::valueCharacters + 1))
            > DrawingLimits::valueCharacters)
            return juce::String();

        if (value != "inherit")
            return value;
    }

    return std::nullopt;
}

// Unlike getStyle, it returns the nearest value as it stands, even "inherit", and an empty string
// where none is stated.
juce::String DrawingIndex::getInherited(const juce::XmlElement& element, const char* name) const
{
    for (const auto* at = &element; at != nullptr; at = getParent(*at))
        if (at->hasAttribute(name))
            return at->getStringAttribute(name);

    return {};
}

std::optional<juce::AffineTransform> DrawingIndex::getTransform(const juce::XmlElement& element) const
{
    if (const auto known = transforms.find(&element); known != transforms.end())
        return known->second;

    // A refused list is kept as an empty optional too, so it is not read again.
    return transforms[&element] =
               svg::readTransform(element.getStringAttribute("transform"), DrawingLimits::transformSteps);
}

juce::String getKindName(const juce::XmlElement& element)
{
    return element.getTagNameWithoutNamespace();
}
} // namespace ostrel
