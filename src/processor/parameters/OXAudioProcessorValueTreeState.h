#pragma once

#include "constants/ParameterNames.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

/** One of the two parameter trees. Controls attach to its parameters by id, as to any juce tree. Any thread. */
class OXAudioProcessorValueTreeState : public juce::AudioProcessorValueTreeState
{
public:
    enum class Scope
    {
        publicParameters, ///< "parameters": what the host sees and automates.
        privateParameters ///< "privateParameters": saved with the state, never shown to the host.
    };

    /** Adds the parameters of the scope to the owner and reports every change of them to the listener. */
    OXAudioProcessorValueTreeState(juce::AudioProcessor& owner, Scope scope, Listener& listener);

    /** Whether a change of the parameter makes the current preset an edited one. */
    static bool marksPresetEdited(ParameterIndex index) noexcept;

    /** Gives each parameter its value in a saved tree.

        A parameter that the tree does not list keeps its value; one listed without a usable value takes its default.
        With keepUnmarked, the parameters that are no part of a preset keep theirs too.
    */
    void replaceStateFromTree(const juce::ValueTree& saved, bool keepUnmarked);

private:
    const std::map<ParameterIndex, juce::String>& ids;
};

} // namespace ostrel
