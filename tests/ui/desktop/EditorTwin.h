#pragma once

#include "processor/VeridomeAudioProcessor.h"
#include "tests/ui/driver/Screen.h"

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

    /** Where the visible component of that type and spoken name shows, in the editor's logical pixels: the part of
        it that is not scrolled out of sight. Throws if there is none. */
    template <typename Type = juce::Component>
    juce::Rectangle<int> locate(const juce::String& spokenName)
    {
        return locate(findOne<Type>(spokenName));
    }

    /** Where a component of the twin's editor shows, as above. */
    juce::Rectangle<int> locate(juce::Component& component) const;

    /** The middle of it. */
    template <typename Type = juce::Component>
    juce::Point<int> find(const juce::String& spokenName)
    {
        return locate<Type>(spokenName).getCentre();
    }

    /** What the editor shows there, at the program's scale. */
    juce::Image render(juce::Rectangle<int> inEditor);

    /** Clicks a button of the twin, so that it opens what the program opens. */
    void click(const juce::String& spokenName);

    VeridomeAudioProcessor& getProcessor() { return *processor; }
    juce::Component& getEditor() { return *editor; }

private:
    template <typename Type>
    Type& findOne(const juce::String& spokenName)
    {
        deliverMessages();
        return get<Type>(*editor, spokenName);
    }

    juce::ScopedJuceInitialiser_GUI framework;
    std::unique_ptr<VeridomeAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace ostrel::test
