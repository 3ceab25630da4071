#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The processor's state file, which all of a user's instances share. Creates nothing. */
juce::File getPersistentStateFile();

/** Replaces the state file as a whole, under the UserTreeLock; a failure leaves the old one. */
void savePersistentStateXml(const juce::XmlElement& state);

/** Null if the file is missing or is not XML; one that is there and is not XML is kept aside first. */
std::unique_ptr<juce::XmlElement> loadPersistentStateXml();

} // namespace ostrel
