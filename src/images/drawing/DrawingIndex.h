#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ostrel
{
/** The ids, parents and style properties of a drawing from outside, looked up as the framework's SVG parser looks them
    up, but through tables made once rather than by a walk of the file for each look-up. Any thread, one at a time,
    since it keeps what it has read; one instance to a drawing, which must outlive it unchanged. */
class DrawingIndex
{
public:
    explicit DrawingIndex(const juce::XmlElement& root);

    /** The first element that states the id, in the order in which the parser searches (every element before its
        children, except those named "defs"), for which `fits` holds; null if none. */
    const juce::XmlElement* find(const juce::String& id,
                                 const std::function<bool(const juce::XmlElement&)>& fits) const;

    /** The element that holds this one; null for the root. */
    const juce::XmlElement* getParent(const juce::XmlElement& element) const;

    /** The value that the element states for a style property, or takes from the nearest element above that states
        one; none if no element does. "inherit" is the value above, and a value longer than any that the product reads
        is empty. */
    std::optional<juce::String> getStyle(const juce::XmlElement& element, const char* property) const;

    /** The same for an attribute that the parser looks for above the element too, as the positions of text. */
    juce::String getInherited(const juce::XmlElement& element, const char* name) const;

    /** The element's own transform list as the parser multiplies it, read at the first call for the element and kept,
        so that an element used many times is read once; none if it has more steps than a transform may. */
    std::optional<juce::AffineTransform> getTransform(const juce::XmlElement& element) const;

private:
    void index(const juce::XmlElement& parent, int depth);

    std::unordered_map<const juce::XmlElement*, const juce::XmlElement*> parents;
    std::unordered_map<juce::String, std::vector<const juce::XmlElement*>> elementsById;
    mutable std::unordered_map<const juce::XmlElement*, std::optional<juce::AffineTransform>> transforms;
};

/** The local name of an element, whatever its prefix. */
juce::String getKindName(const juce::XmlElement& element);
} // namespace ostrel
