#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <span>

namespace ostrel
{
/** The document's root; null for text that is not plain XML within MarkupLimits. A DOCTYPE may declare entities of
    plain text, which are written out before the framework's parser sees the document; nothing else of it counts, and
    nothing that it names is read. Any thread. */
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text);

/** The root of the text that the framework's copyXmlToBinary() wrote into a block, read as parseXml() reads; null for
    a block of another layout. Any thread. */
std::unique_ptr<juce::XmlElement> parseXmlFromBinary(std::span<const std::byte> block);

/** The file's root; null as for parseXml, and for a file that is missing or is no text. */
std::unique_ptr<juce::XmlElement> loadXmlFile(const juce::File& file);

/** Writes the element atomically, with a declaration, indentation and CR LF. Creates the folder when it is missing. */
juce::Result saveXmlFile(const juce::File& file, const juce::XmlElement& element);
} // namespace ostrel
