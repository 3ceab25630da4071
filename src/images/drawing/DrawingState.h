#pragma once

#include "images/drawing/DrawingModel.h"

#include <cstdint>

namespace ostrel
{
/** What the framework's SVG parser carries from an element to those inside it: the size of the drawing, its view
    box, and the transform to the drawing's units. */
struct DrawingState
{
    float width = 512, height = 512, viewBoxW = 0, viewBoxH = 0;
    juce::AffineTransform transform;

    /** Applies the element's own transform, then `moved` if there is one, and states that on `drawn`; false if either
        is beyond the limit on coordinates or has more steps than a transform may. */
    bool applyOwnTransform(const juce::XmlElement& element, DrawnElement& drawn,
                           const juce::AffineTransform* moved = nullptr);
};

/** What is left of a drawing's allowances as it is read (see `DrawingLimits`). */
struct DrawingBudget
{
    double elements;
    double pathCharacters;
    int textCharacters;
    std::int64_t pixels;
};
} // namespace ostrel
