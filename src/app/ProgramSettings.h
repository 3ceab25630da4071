#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
/** What only the standalone program remembers, in a file of its own in the user's application-data folder. */
struct ProgramSettings
{
    /** Empty values for whatever is missing or damaged. A file that is there and does not read is kept aside. */
    static ProgramSettings load();

    /** A failure costs no more than the choice of device and the window's place, and is not reported. */
    void save() const;

    /** The audio device, its rate and its block size; null for the system's default device. */
    std::unique_ptr<juce::XmlElement> audioSetup;

    juce::String windowPlace;

    /** A copy of the block that a host would keep. As there, the state is restored from the per-user file. */
    juce::MemoryBlock processorState;
};
} // namespace ostrel
