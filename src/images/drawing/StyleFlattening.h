#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
/** Rewrites a drawing so that each element states as attributes the style properties that it would take from its
    "style" attribute and from the style sheets through its class, and holds no other attribute than those that the
    framework's parser reads. Style sheets and classes go, so the parser looks nothing up in them, and each look-up
    costs only the few attributes of an element. Any thread.

    The drawing then reads as before, except where a sheet lies after the elements that it styles or inside a nested
    drawing, which the parser would apply later or not outside.

    False, and the drawing as it was, when it holds more sheets than a drawing may have.
*/
bool flattenStyles(juce::XmlElement& root);
} // namespace ostrel
