/*
 * Folds an element's own transform into the state that its children inherit.
 */
#include "images/drawing/DrawingState.h"

#include "images/drawing/SvgValues.h"

namespace ostrel
{
bool DrawingState::applyOwnTransform(const juce::XmlElement& element, const DrawingIndex& index, DrawnElement& drawn,
                                     const juce::AffineTransform* moved)
{
    if (!element.hasAttribute("transform") && moved == nullptr)
        return true;

    auto own = index.getTransform(element);

    if (!own)
        return false;

    if (moved != nullptr)
        own = own->followedBy(*moved);

    // The left side applies first: with an own scale of 2 under a shift of 10, a point at 1 lands
    // at 12, not 22.
    transform = own->followedBy(transform);

    if (!svg::isInRange(*own) || !svg::isInRange(transform))
        return false;

    drawn.set("transform", svg::writeTransform(*own));
    return true;
}
} // namespace ostrel
