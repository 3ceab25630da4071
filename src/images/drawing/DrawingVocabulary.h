#pragma once

#include "storage/XmlVocabulary.h"

namespace ostrel
{
/** What the reader of drawings reads from a file: the kinds of element that it draws, defines or styles, matched by
    their names after any prefix, the attributes and style properties that it looks up, and the text of text runs and
    style sheets. Any thread. */
const XmlVocabulary& getDrawingVocabulary();
} // namespace ostrel
