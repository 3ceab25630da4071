#include "images/drawing/DashGuard.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/SvgSyntax.h"

#include <cmath>

namespace ostrel
{
namespace
{
/** Longer than any path that the limits on coordinates admit, and still finite as a float. */
constexpr float holdingDash = 3.0e38f;

/** The holding dashes and the pattern's number, twice so that the pattern's lengths keep their places as dash or gap,
    from one since the parser takes a length of zero for a dot. */
juce::String makeHoldingPattern(size_t number, const juce::String& original)
{
    const auto name = juce::String(number + 1);
    return "3e38 3e38 " + name + " " + name + " " + original;
}
} // namespace

DashGuard::DashGuard(juce::XmlElement& drawing)
{
    holdBack(drawing, false);
}

void DashGuard::holdBack(juce::XmlElement& element, bool insideClip)
{
    insideClip = insideClip || element.hasTagNameIgnoringNamespace("clipPath");
    const auto pattern = element.getStringAttribute("stroke-dasharray");

    if (insideClip && (element.hasAttribute("stroke-dasharray") || element.hasTagNameIgnoringNamespace("clipPath")))
    {
        element.setAttribute("stroke-dasharray", "none");
    }
    else if (pattern.isNotEmpty() && !pattern.equalsIgnoreCase("none") && !pattern.equalsIgnoreCase("null"))
    {
        const auto numbers = svg::readLeadingNumbers(pattern);

        // The parser draws no dashes for a single length of zero or less, nor for a list that starts with no number.
        if (numbers.size() > 1 || (numbers.size() == 1 && svg::readNumber(numbers.front()) > 0))
        {
            element.setAttribute("stroke-dasharray", makeHoldingPattern(held.size(), pattern));
            held.push_back({&element, pattern});
        }
    }

    for (auto* child : element.getChildIterator())
        if (!child->isTextElement())
            holdBack(*child, insideClip);
}

void DashGuard::count(const juce::Component& component)
{
    if (const auto* shape = dynamic_cast<const juce::DrawablePath*>(&component))
    {
        const auto& lengths = shape->getDashLengths();
        constexpr int before = 4;

        if (lengths.size() >= before && lengths[0] == holdingDash && lengths[1] == holdingDash)
        {
            const auto number = static_cast<size_t>(lengths[2]) - 1;
            double period = 0;

            for (int i = before; i < lengths.size(); ++i)
                period += lengths[i];

            // Each step of the dasher takes one length of the pattern.
            if (number < held.size() && shape->getStrokeType().getStrokeThickness() > 0 && period > 0)
                held[number].dashes +=
                    std::ceil(double(shape->getPath().getLength()) / period) * (lengths.size() - before);
        }
    }

    for (const auto* child : component.getChildren())
        count(*child);
}

void DashGuard::release(const juce::Drawable& parsedWithHeldDashes)
{
    count(parsedWithHeldDashes);
    double dashesLeft = DrawingLimits::dashes;

    for (auto& pattern : held)
    {
        const auto fits = std::isfinite(pattern.dashes) && pattern.dashes <= dashesLeft;
        dashesLeft -= fits ? pattern.dashes : 0;
        pattern.element->setAttribute("stroke-dasharray", fits ? pattern.original : "none");
    }

    held.clear();
}
} // namespace ostrel
