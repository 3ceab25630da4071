/*
 * Turns a text element and the tspans inside it into a tree of drawn elements whose attributes are
 * resolved values written back as text. Each call applies its element's own transform to a copy of
 * the drawing state, settles position, font and colour, then walks the children in order and calls
 * itself for each tspan with that copy. One budget serves the whole recursion, and once it is over
 * the entire text is dropped, not cut short.
 */
#include "images/drawing/TextReader.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
std::optional<DrawnElement> readTextElement(const juce::XmlElement& element, const DrawingIndex& index,
                                            const DrawingState& state, const juce::AffineTransform* moved,
                                            DrawnKind kind, int depth, ReaderAllowances& budget)
{
    DrawnElement text{kind};
    auto inner = state;

    if (!inner.applyOwnTransform(element, index, text, moved))
        return std::nullopt;

    // The parser places every run of the element at the first of its positions.
    const auto x = svg::readLengthList(index.getInherited(element, "x"), inner.viewBoxW, 1);
    const auto y = svg::readLengthList(index.getInherited(element, "y"), inner.viewBoxH, 1);
    const auto style = [&](const char* property) { return index.getStyle(element, property); };
    // With a hundred percent of 1, "50%" gives 0.5; where no size is stated, 15 is used.
    const auto size = svg::readLength(style("font-size").value_or("15"), 1.0f);
    const auto position = juce::Point<float>(x.empty() ? 0.0f : x.front(), y.empty() ? 0.0f : y.front());

    if (!svg::isInRange(size) || !svg::isInRange(position.x) || !svg::isInRange(position.y))
        return std::nullopt;

    text.set("x", svg::writeNumber(position.x));
    text.set("y", svg::writeNumber(position.y));
    text.set("font-size", svg::writeNumber(size));

    if (const auto family = style("font-family").value_or("").unquoted();
        family.isNotEmpty() && family.length() <= DrawingLimits::fontNameCharacters)
        text.set("font-family", family);

    if (style("font-style").value_or("").containsIgnoreCase("italic"))
        text.set("font-style", "italic");

    // The word may stand anywhere in the value, so "bolder" counts as bold, while a number such as
    // 700 leaves the attribute out.
    if (style("font-weight").value_or("").containsIgnoreCase("bold"))
        text.set("font-weight", "bold");

    if (const auto anchor = style("text-anchor").value_or(""); anchor == "middle" || anchor == "end")
        text.set("text-anchor", anchor);

    text.set("fill", svg::writeColour(svg::readColour(style("fill").value_or(""), juce::Colours::black)));
    text.set("fill-opacity", svg::writeNumber(svg::readShare(style("fill-opacity").value_or("1"), 1.0f)));

    for (const auto* child : element.getChildIterator())
    {
        if (child->isTextElement())
        {
            const auto characters = child->getText().trim();

            if (!budget.take(budget.elements, 1.0))
                return std::nullopt;

            DrawnElement run{DrawnKind::characters};
            run.characters = characters;
            text.children.push_back(std::move(run));
        }
        else if (child->hasTagNameIgnoringNamespace("tspan"))
        {
            // The depth is that of the parent: an element already at the limit puts the budget
            // over as soon as it holds a tspan.
            budget.isOver = budget.isOver || depth >= DrawingLimits::nesting;

            if (!budget.take(budget.elements, 1.0))
                return std::nullopt;

            auto run = readTextElement(*child, index, inner, nullptr, DrawnKind::run, depth + 1, budget);

            // Nothing from a run has two meanings: with the budget over, the whole text is given
            // up; otherwise the run's own transform or values were refused, and only that run is
            // left out.
            if (budget.isOver)
                return std::nullopt;

            if (run)
                text.children.push_back(std::move(*run));
        }
    }

    return text;
}
} // namespace ostrel
