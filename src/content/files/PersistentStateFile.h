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

/** Null if the file is missing, is not XML, or holds no state that `restores`; one that is there and is not such a
   state is kept aside first, so that the next save does not write the defaults over it. */
std::unique_ptr<juce::XmlElement> loadPersistentStateXml(const std::function<bool(const juce::XmlElement&)>& restores);

} // namespace ostrel
