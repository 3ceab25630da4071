#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel
{
/** Puts every picture inside a drawing through the project's own decoder, so that the framework's readers meet only
    pictures made here.

    A picture is kept as a PNG that the parser reads into the same pixels as it would have read from the original, and
    then scales, as it always does, to the size at which the drawing shows it, which must be within the limits too. A
    link to a file is dropped: a drawing shows only what it holds. A picture that is damaged, of a kind that the parser
    would not show, or over the limits of one picture or of all of them together, goes with its element. Any thread.

    Returns the pixels that each kept picture element will hold once parsed.
*/
std::map<const juce::XmlElement*, double> checkPictures(juce::XmlElement& root);
} // namespace ostrel
