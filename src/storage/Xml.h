#pragma once

#include "storage/XmlVocabulary.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <span>

namespace ostrel
{
/** The document's root, read by expat into a tree of only the vocabulary's elements and attributes; null for text that
    is not well-formed XML within XmlBounds, or whose root the vocabulary skips. A DOCTYPE may declare entities of plain
    text, and may name a DTD, which is never read; it may declare nothing else. Any thread; the time and memory follow
    the text's bytes. */
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text, const XmlVocabulary& vocabulary);

/** The root of the text that the framework's copyXmlToBinary() wrote into a block, read as parseXml() reads; null for
    a block of another layout. Any thread. */
std::unique_ptr<juce::XmlElement> parseXmlFromBinary(std::span<const std::byte> block, const XmlVocabulary& vocabulary);

/** The file's root; null as for parseXml, and for a file that is missing or is no text. */
std::unique_ptr<juce::XmlElement> loadXmlFile(const juce::File& file, const XmlVocabulary& vocabulary);

/** Writes the element atomically, with a declaration, indentation and CR LF. Creates the folder when it is missing. */
juce::Result saveXmlFile(const juce::File& file, const juce::XmlElement& element);
} // namespace ostrel
