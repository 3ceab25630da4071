#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The processor's state file, which all of a user's instances share. Creates nothing. */
juce::File getPersistentStateFile();

/** Replaces the state file as a whole, by one atomic write; a failure leaves the old one. Called on the message thread
    twice a second while the state changes, so it takes no lock that a loading or installing instance may hold for
    long: the worst that can meet it is an instance keeping an unreadable file aside in the same instant, which then
    keeps this one aside instead, with all its bytes. */
void savePersistentStateXml(const juce::XmlElement& state);

/** Null if the file is missing or is not XML; one that is there and is not XML is kept aside first. */
std::unique_ptr<juce::XmlElement> loadPersistentStateXml();

} // namespace ostrel
