#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel
{
/** Drops the runs of text beyond the drawing's allowance of characters, and the colour stops beyond a gradient's. */
void dropExcess(juce::XmlElement& root);

/** Follows a drawing's references as the framework's parser will follow them, and says whether parsing it stays
    within the limits: of elements parsed, of steps in looking for targets, of path data, of pixels, of nested
    references, and of how far its transforms carry a coordinate.

    On the way it settles what the parser would otherwise follow without end or search the whole file for: a reference
    that closes a loop is cut where it closes, and a reference to a name that no element has is replaced by a value
    that the parser reads the same way without searching. Any thread.
*/
bool settleReferences(juce::XmlElement& root, const std::map<const juce::XmlElement*, double>& pixelsOfPictures);
} // namespace ostrel
