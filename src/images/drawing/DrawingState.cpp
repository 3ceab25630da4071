#include "images/drawing/DrawingState.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
bool DrawingState::applyOwnTransform(const juce::XmlElement& element, DrawnElement& drawn,
                                     const juce::AffineTransform* moved)
{
    if (!element.hasAttribute("transform") && moved == nullptr)
        return true;

    auto own = svg::readTransform(element.getStringAttribute("transform"), DrawingLimits::transformSteps);

    if (!own)
        return false;

    if (moved != nullptr)
        own = own->followedBy(*moved);

    transform = own->followedBy(transform);

    if (!svg::isInRange(*own) || !svg::isInRange(transform))
        return false;

    drawn.set("transform", svg::writeTransform(*own));
    return true;
}
} // namespace ostrel
