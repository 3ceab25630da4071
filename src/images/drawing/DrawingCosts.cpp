/*
 * Estimates what the framework's parser would spend on a drawing, and trims or rewrites the XML
 * tree in place beforehand. One pass numbers the nodes and tables parents and ids, a second
 * replaces references that lead nowhere, and a third goes depth first through children and
 * references, giving each element a Cost that takes in what it brings with it. Finished costs are
 * remembered, so a target used many times is walked once yet charged at each use. The passes must
 * run in that order, since each relies on what the one before left behind.
 */
#include "images/drawing/DrawingCosts.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/SvgSyntax.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ostrel
{
namespace
{
bool isShape(const juce::XmlElement& element)
{
    static const juce::StringArray shapes{"path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "use"};
    return shapes.contains(element.getTagNameWithoutNamespace());
}

bool isGradient(const juce::XmlElement& element)
{
    return element.hasTagNameIgnoringNamespace("linearGradient")
           || element.hasTagNameIgnoringNamespace("radialGradient");
}

/** What parsing an element costs, with all that it brings in. Sums saturate rather than overflow. */
struct Cost
{
    // Doubles, because costs multiply through references: ten uses of a group of ten uses, sixteen
    // levels deep, come to 1e16 elements, far beyond an int.
    double elements = 0, searchSteps = 0, pathCharacters = 0, pixels = 0;
    int depth = 0;
    double reach = 0;

    void add(const Cost& other)
    {
        elements += other.elements;
        searchSteps += other.searchSteps;
        pathCharacters += other.pathCharacters;
        pixels += other.pixels;
        depth = std::max(depth, other.depth);
        reach = std::max(reach, other.reach);
    }

    bool isWithinLimits() const
    {
        // Written as "at most" throughout so that a NaN counts as over the limit: a transform
        // scale of 0 times an infinite reach gives NaN, and every comparison with it is false.
        return elements <= DrawingLimits::parsedElements && searchSteps <= DrawingLimits::searchSteps
               && pathCharacters <= DrawingLimits::pathCharacters && pixels <= DrawingLimits::drawingPixels
               && depth <= DrawingLimits::referenceDepth && reach <= DrawingLimits::coordinate;
    }
};

/** Thrown out of the walk as soon as the drawing is over a limit. */
struct OverLimits
{};

class ReferenceWalk
{
public:
    ReferenceWalk(juce::XmlElement& drawing, const std::map<const juce::XmlElement*, double>& pixels)
        : root(drawing), pixelsOfPictures(pixels)
    {
        index(root);
        hundredPercent = std::max({512.0, std::abs(svg::readNumber(root.getStringAttribute("width"))),
                                   std::abs(svg::readNumber(root.getStringAttribute("height")))});
    }

    /** Settles the drawing's references and follows them all; throws OverLimits as soon as one limit is passed. */
    void walk()
    {
        // Must come first: visit remembers costs, and a paint without a target would be charged a
        // search of all numNodes nodes.
        settleMissingTargets();
        visit(root, 0);
    }

private:
    struct Target
    {
        juce::XmlElement* element = nullptr;
        double searchSteps = 0;
    };

    /** In the parser's order of search: every node below the root, before its children, runs of text too. */
    void index(juce::XmlElement& parent)
    {
        for (auto* child : parent.getChildIterator())
        {
            parents[child] = &parent;
            ++numNodes;

            if (child->isTextElement())
                continue;

            elements.push_back(child);

            // The first holder of an id wins, and a "defs" is passed over though its children are
            // not. If the first child is a group holding a run of text and then a path, the path
            // is node 3, so finding it costs 3 steps.
            if (const auto id = child->getStringAttribute("id");
                child->hasAttribute("id") && !child->hasTagName("defs") && !targets.contains(id))
                targets[id] = {child, double(numNodes)};

            index(*child);
        }
    }

    Target find(const juce::String& id) const
    {
        const auto found = targets.find(id);
        return found != targets.end() ? found->second : Target{nullptr, double(numNodes)};
    }

    /** The value that the element takes for a style property, from itself or the nearest parent that states it. */
    const juce::XmlElement* findStating(const juce::XmlElement& element, const juce::String& property) const
    {
        for (const auto* at = &element; at != nullptr;)
        {
            if (at->hasAttribute(property))
                return at;

            const auto parent = parents.find(at);
            at = parent != parents.end() ? parent->second : nullptr;
        }

        return nullptr;
    }

    juce::String getStyle(const juce::XmlElement& element, const juce::String& property) const
    {
        const auto* stating = findStating(element, property);
        return stating != nullptr ? stating->getStringAttribute(property) : juce::String();
    }

    /** A reference to no element costs the parser a search of the whole file each time; what it then reads instead is
        what these say without a search. */
    void settleMissingTargets()
    {
        // Looks just at what each element states itself. Values are inherited from the element
        // that states them, so changing them there settles them for what lies below.
        for (auto* element : elements)
        {
            for (const auto* property : {"fill", "stroke"})
                if (const auto id = svg::getUrlTarget(element->getStringAttribute(property));
                    id.isNotEmpty() && find(id).element == nullptr)
                    element->setAttribute(property, "unresolved"); // No colour's name, so the default colour.

            if (const auto id = svg::getUrlTarget(element->getStringAttribute("clip-path"));
                id.isNotEmpty() && find(id).element == nullptr)
                element->setAttribute("clip-path", "none");

            if (const auto id = svg::getLinkTarget(element->getStringAttribute("xlink:href"));
                id.isNotEmpty() && find(id).element == nullptr)
                element->removeAttribute("xlink:href");
        }
    }

    // Gives the cost of the element with its children and references, its reach in the units of
    // its parent. Three uses of one path walk the path once, but each use comes to 2 elements, so
    // a group of them comes to 7.
    Cost visit(juce::XmlElement& element, int referencesAbove)
    {
        // A remembered cost skips the check of referencesAbove further down; its depth, raised by
        // one at each reference, is what then catches a chain that is too long.
        if (const auto known = costs.find(&element); known != costs.end())
            return known->second;

        // Holds the ancestors as well as the referring elements, so a "use" inside the very group
        // that it names is seen as a loop.
        onPath.insert(&element);
        auto cost = ownCost(element);
        auto inner = cost.reach;

        // The parser reads the children of a "defs" only where a reference brings them in.
        if (!element.hasTagName("defs"))
        {
            for (auto* child : element.getChildIterator())
            {
                const auto childCost = child->isTextElement() ? Cost{1} : visit(*child, referencesAbove);
                cost.add(childCost);
                inner = std::max(inner, childCost.reach);
            }
        }

        for (const auto& [attribute, id] : getFollowedReferences(element))
        {
            const auto target = find(id);

            if (target.element == nullptr)
                continue;

            if (onPath.contains(target.element))
            {
                cutLoop(element, attribute);
                continue;
            }

            // Checked before going down, to bound the recursion through references: at a limit of
            // 16, the seventeenth nested reference ends the walk.
            if (referencesAbove + 1 > DrawingLimits::referenceDepth)
                throw OverLimits();

            // A copy, so the search and the extra level are charged to this reference alone and
            // the remembered cost of the target stays as it was.
            auto targetCost = visit(*target.element, referencesAbove + 1);
            targetCost.searchSteps += target.searchSteps;
            targetCost.depth += 1;
            cost.add(targetCost);
            inner = std::max(inner, targetCost.reach);
        }

        const auto transform = getTransformBound(element);
        // Carries the reach out into the parent's units: contents that reach 100, under a scale of
        // 2 and a shift of 30, reach 230.
        cost.reach = transform.scale * inner + transform.shift;
        onPath.erase(&element);

        // Tested at each element and not just at the root, because reach can shrink on the way up:
        // 3,000,000 inside a group scaled by 0.1 would pass as 300,000, within the limit of a
        // million.
        if (!cost.isWithinLimits())
            throw OverLimits();

        return costs[&element] = cost;
    }

    /** The references that make the parser parse their target: a "use" of a shape, text or picture, and a clipping
        path, which every element below the one that states it takes for itself. */
    std::vector<std::pair<juce::String, juce::String>> getFollowedReferences(const juce::XmlElement& element) const
    {
        std::vector<std::pair<juce::String, juce::String>> references;

        if (element.hasTagName("use"))
            if (const auto id = svg::getLinkTarget(element.getStringAttribute("xlink:href")); id.isNotEmpty())
                references.emplace_back("xlink:href", id);

        // Uses the inherited value, so a clipping path stated on a group with three paths is
        // followed four times, once for the group and once for each path.
        if (const auto id = svg::getUrlTarget(getStyle(element, "clip-path")); id.isNotEmpty() && &element != &root)
            references.emplace_back("clip-path", id);

        return references;
    }

    void cutLoop(juce::XmlElement& element, const juce::String& attribute)
    {
        // Removing the attribute would not do here: getStyle would climb on and could find the
        // same clipping path on an element above. The value "none" stops the climb.
        if (attribute == "clip-path")
            element.setAttribute(attribute, "none");
        else
            element.removeAttribute(attribute);
    }

    /** The element alone: itself, its path data, its picture, the look-up of its paints, and its own coordinates. */
    Cost ownCost(const juce::XmlElement& element) const
    {
        Cost cost{1};
        cost.pathCharacters =
            element.getStringAttribute("d").length() + double(element.getStringAttribute("points").length());

        if (const auto picture = pixelsOfPictures.find(&element); picture != pixelsOfPictures.end())
            cost.pixels = picture->second;

        if (isShape(element))
            for (const auto* paint : {"fill", "stroke"})
                cost.searchSteps += getPaintSearch(getStyle(element, paint));

        cost.reach = getOwnReach(element);
        return cost;
    }

    /** A gradient is searched for, and so is the one whose stops it takes; the stops go into a sorted list. */
    double getPaintSearch(const juce::String& paint) const
    {
        const auto id = svg::getUrlTarget(paint);

        if (id.isEmpty())
            return 0;

        const auto target = find(id);
        // For a gradient found at node 40 with 5 children, linked to one at node 12 with 3, the
        // steps are 40 + 5 + 12 + 3 = 60. The link of the linked gradient is not followed.
        auto steps = target.searchSteps;

        if (target.element != nullptr && isGradient(*target.element))
        {
            steps += target.element->getNumChildElements();

            if (const auto linked = svg::getLinkTarget(target.element->getStringAttribute("xlink:href"));
                linked.isNotEmpty())
                if (const auto stops = find(linked); stops.element != nullptr)
                    steps += stops.searchSteps + stops.element->getNumChildElements();
        }

        return steps;
    }

    /** How far from the origin the element's own numbers reach, in its own units. */
    double getOwnReach(const juce::XmlElement& element) const
    {
        static const juce::StringArray lengths{"x",  "y",      "width",   "height", "cx",          "cy", "r",
                                               "rx", "ry",     "x1",      "y1",     "x2",          "y2", "dx",
                                               "dy", "points", "viewBox", "offset", "stroke-width"};
        double reach = 0;

        for (const auto& name : lengths)
            for (const auto& number : svg::splitNumbers(element.getStringAttribute(name)))
                reach = std::max(reach, std::abs(svg::readLength(number, hundredPercent)));

        if (element.hasAttribute("d"))
        {
            const auto bounds = juce::Drawable::parseSVGPath(element.getStringAttribute("d")).getBounds();

            for (const auto value : {bounds.getX(), bounds.getY(), bounds.getRight(), bounds.getBottom()})
                reach = std::max(reach, std::isfinite(value) ? double(std::abs(value)) : HUGE_VAL);
        }

        if (element.hasTagName("text") || element.hasTagNameIgnoringNamespace("tspan"))
        {
            const auto fontSize = std::abs(svg::readLength(getStyle(element, "font-size"), 1.0));
            reach = std::max(reach, std::max(fontSize, 15.0) * (element.getAllSubText().length() + 1));
        }

        return reach;
    }

    svg::TransformBound getTransformBound(const juce::XmlElement& element) const
    {
        auto bound = svg::boundTransform(element.getStringAttribute("transform"));

        if (isGradient(element))
        {
            const auto gradient = svg::boundTransform(element.getStringAttribute("gradientTransform"));
            bound = {bound.scale * gradient.scale, bound.shift + gradient.shift};
        }

        // A nested drawing scales its view box to its size.
        if (const auto box = svg::splitNumbers(element.getStringAttribute("viewBox")); box.size() >= 4)
        {
            const auto width = std::abs(svg::readNumber(element.getStringAttribute("width", "512")));
            const auto height = std::abs(svg::readNumber(element.getStringAttribute("height", "512")));
            const auto boxWidth = svg::readNumber(box[2]), boxHeight = svg::readNumber(box[3]);

            // The larger ratio counts, and never less than 1: a view box of 100 by 50 shown at 400
            // by 100 multiplies the scale by 4. The test above keeps out a division by zero.
            if (boxWidth > 0 && boxHeight > 0)
                bound.scale *= std::max({1.0, width / boxWidth, height / boxHeight});
        }

        return bound;
    }

    juce::XmlElement& root;
    const std::map<const juce::XmlElement*, double>& pixelsOfPictures;
    std::unordered_map<const juce::XmlElement*, juce::XmlElement*> parents;
    std::vector<juce::XmlElement*> elements;
    std::map<juce::String, Target> targets;
    double numNodes = 0;
    double hundredPercent = 512;
    std::unordered_set<const juce::XmlElement*> onPath;
    std::unordered_map<const juce::XmlElement*, Cost> costs;
};

// The recursion shares charactersLeft, so the allowance is used up in document order. The run that
// crosses it is dropped whole and the count stays below zero: with 10 left, runs of 6, 7 and 2
// leave 4, -3 and -5, and only the first stays.
void dropRunsBeyond(juce::XmlElement& element, int& charactersLeft)
{
    // Gathered first and removed at the end, because removing a child would upset the iteration
    // over its siblings.
    std::vector<juce::XmlElement*> dropped;
    const auto holdsText = element.hasTagName("text") || element.hasTagNameIgnoringNamespace("tspan");

    for (auto* child : element.getChildIterator())
    {
        if (child->isTextElement() && holdsText)
        {
            charactersLeft -= child->getText().length();

            if (charactersLeft < 0)
                dropped.push_back(child);
        }
        else if (!child->isTextElement())
        {
            dropRunsBeyond(*child, charactersLeft);
        }
    }

    if (isGradient(element))
    {
        int stops = 0;

        for (auto* stop : element.getChildWithTagNameIterator("stop"))
            if (++stops > DrawingLimits::stopsPerGradient)
                dropped.push_back(stop);
    }

    for (auto* child : dropped)
        element.removeChildElement(child, true);
}
} // namespace

void dropExcess(juce::XmlElement& root)
{
    int charactersLeft = DrawingLimits::textCharacters;
    dropRunsBeyond(root, charactersLeft);
}

// On false the tree may already have been changed in part, since missing targets are settled
// before any cost is known.
bool settleReferences(juce::XmlElement& root, const std::map<const juce::XmlElement*, double>& pixelsOfPictures)
{
    try
    {
        ReferenceWalk(root, pixelsOfPictures).walk();
        return true;
    }
    catch (const OverLimits&)
    {
        return false;
    }
}
} // namespace ostrel
