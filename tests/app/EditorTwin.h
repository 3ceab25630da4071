#pragma once

#include "processor/VeridomeAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel::test
{
/** The editor of a processor in this process, off the screen, with a documents folder of its own: it shows where the
    running program has each control. Make it after the program has started, and lead it to the same views.
    Message thread of the test.
*/
class EditorTwin
{
public:
    explicit EditorTwin(const juce::File& documentsFolder);
    ~EditorTwin();

    /** Where the visible component of that spoken name lies, in the editor's logical pixels. Throws if there is none.
     */
    juce::Rectangle<int> locate(const juce::String& spokenName);

    /** The middle of it. */
    juce::Point<int> find(const juce::String& spokenName) { return locate(spokenName).getCentre(); }

    /** Clicks a button of the twin, so that it opens what the program opens. */
    void click(const juce::String& spokenName);

    VeridomeAudioProcessor& getProcessor() { return *processor; }
    juce::Component& getEditor() { return *editor; }

private:
    juce::ScopedJuceInitialiser_GUI framework;
    std::unique_ptr<VeridomeAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace ostrel::test
