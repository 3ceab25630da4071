#pragma once

#include "storage/TextFile.h"
#include "storage/XmlVocabulary.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <span>

namespace ostrel
{
/** The document's root, read by expat into a tree of only the vocabulary's elements and attributes; null for text that
    is not well-formed XML within XmlBounds, or whose root the vocabulary skips. A reference to a character that XML
    cannot hold, as the framework's writer wrote for one before, reads as U+FFFD. A DOCTYPE may declare entities of
   plain text, and may name a DTD, which is never read; it may declare nothing else. Any thread; the time and memory
   follow the text's bytes. */
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text, const XmlVocabulary& vocabulary);

/** The root of the text that the framework's copyXmlToBinary() wrote into a block, read as parseXml() reads; null for
    a block of another layout. Any thread. */
std::unique_ptr<juce::XmlElement> parseXmlFromBinary(std::span<const std::byte> block, const XmlVocabulary& vocabulary);

/** The file's root; null as for parseXml, and for a file that is missing, is no text, or has more than `mostBytes`,
    which is then not read. */
std::unique_ptr<juce::XmlElement> loadXmlFile(const juce::File& file, const XmlVocabulary& vocabulary,
                                              juce::int64 mostBytes = largestFileBytes);

/** The element as the framework's writer writes it in that format, with each character in its values and texts that
    XML 1.0 cannot hold, such as a control character or a lone surrogate, as U+FFFD: the reader refuses a document that
    holds one, so that one name would cost the whole file. Any thread. */
juce::String toXmlText(const juce::XmlElement& element, const juce::XmlElement::TextFormat& format = {});

/** Writes the element atomically as toXmlText() does, with a declaration, indentation and CR LF. Creates the folder
    when it is missing. */
juce::Result saveXmlFile(const juce::File& file, const juce::XmlElement& element);

/** Writes the element into a host's block on one line, in the layout of the framework's copyXmlToBinary(), as
    toXmlText() writes it. Any thread. */
void copyXmlToBlock(const juce::XmlElement& element, juce::MemoryBlock& block);
} // namespace ostrel
