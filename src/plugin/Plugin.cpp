#include "ui/editor/VeridomeAudioProcessorEditor.h"

/** Called by juce's VST3 wrapper for each instance that a host asks for. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // On Linux the messages may run on a thread other than the host's, where a timer could meet a half-built processor.
    const juce::MessageManagerLock messagesHeld;

    return new ostrel::VeridomeAudioProcessor(
        ostrel::VeridomeAudioProcessor::Role::plugIn,
        [](auto& effect) { return std::make_unique<ostrel::VeridomeAudioProcessorEditor>(effect); });
}
