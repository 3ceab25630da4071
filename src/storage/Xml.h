#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ostrel
{
/** The document's root; null for text that is not XML, declares entities, or is nested so as to exhaust the stack. */
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text);

/** The file's root; null as for parseXml, and for a file that is missing or is no text. */
std::unique_ptr<juce::XmlElement> loadXmlFile(const juce::File& file);

/** Writes the element atomically, with a declaration, indentation and CR LF. Creates the folder when it is missing. */
juce::Result saveXmlFile(const juce::File& file, const juce::XmlElement& element);
} // namespace ostrel
