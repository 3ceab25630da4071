#pragma once

#include "images/drawing/DrawingIndex.h"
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

    /** Applies the element's own transform, read once for the drawing through `index`, then `moved` if there is one,
        and states that on `drawn`; false if either is beyond the limit on coordinates or has more steps than a
        transform may. */
    bool applyOwnTransform(const juce::XmlElement& element, const DrawingIndex& index, DrawnElement& drawn,
                           const juce::AffineTransform* moved = nullptr);
};

/** What is left of our reader's allowances as it reads a drawing (see `DrawingLimits`), and whether the drawing has
    gone over any of them, which refuses it whole. */
struct ReaderAllowances
{
    double elements;
    double pathCharacters;
    std::int64_t pixels;
    double referenceLookUps;
    bool isOver = false;

    /** Takes `amount` from `left` and true if it has room; else marks the drawing as over and false. */
    template <typename Number>
    bool take(Number& left, Number amount)
    {
        if (isOver || amount > left)
            return !(isOver = true);

        left -= amount;
        return true;
    }
};
} // namespace ostrel
