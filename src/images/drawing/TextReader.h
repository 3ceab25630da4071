#pragma once

#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingState.h"

#include <optional>

namespace ostrel
{
/** A text or a run inside one, as the framework's SVG parser draws it: every run of characters at the first of the
    element's positions, which it may take from above, in the font and colour that it states or takes from above, and
    runs inside it each of its own. Runs beyond the budget, or nested deeper than a drawing may be, mark it as
    over (`ReaderAllowances::isOver`) and give nothing; `moved` moves a text that a use
    draws. Nothing if a value is out of range. Any thread. */
std::optional<DrawnElement> readTextElement(const juce::XmlElement& element, const DrawingIndex& index,
                                            const DrawingState& state, const juce::AffineTransform* moved,
                                            DrawnKind kind, int depth, ReaderAllowances& budget);
} // namespace ostrel
