/*
 * Runs a processor and its editor inside the test, to look up where a control lies or to press it.
 * Pending messages are delivered before each look-up, so that it sees the current layout.
 */
#include "tests/app/EditorTwin.h"

#include "tests/support/Sandbox.h"
#include "tests/ui/driver/Screen.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"

namespace ostrel::test
{
EditorTwin::EditorTwin(const juce::File& documentsFolder)
{
    setVariable("AMBIREX_DOCUMENTS_FOLDER", documentsFolder.getFullPathName());
    processor = std::make_unique<VeridomeAudioProcessor>(
        VeridomeAudioProcessor::Role::plugIn,
        [](VeridomeAudioProcessor& effect) { return std::make_unique<VeridomeAudioProcessorEditor>(effect); });
    editor.reset(processor->createEditor());
    deliverMessages();
}

EditorTwin::~EditorTwin()
{
    // JUCE expects the processor to be told before its editor goes, and the editor refers to the
    // processor, which therefore goes last.
    processor->editorBeingDeleted(editor.get());
    editor.reset();
    processor.reset();
}

juce::Rectangle<int> EditorTwin::locate(const juce::String& spokenName)
{
    deliverMessages();
    auto& component = get(*editor, spokenName);
    return editor->getLocalArea(&component, component.getLocalBounds());
}

void EditorTwin::click(const juce::String& spokenName)
{
    deliverMessages();
    get<juce::Button>(*editor, spokenName).triggerClick();
    deliverMessages();
}
} // namespace ostrel::test
