/*
 * Builds a processor with its editor in the test's own process and delivers pending messages
 * around clicks and pictures, so that these meet a settled editor.
 */
#include "tests/ui/desktop/EditorTwin.h"

#include "content/VeridomeDCLoader.h"
#include "images/MRImagesContainer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"

namespace ostrel::test
{
EditorTwin::EditorTwin(const juce::File& documentsFolder)
{
    // Set first, so that the processor is made with the test's folder already in place.
    setVariable("AMBIREX_DOCUMENTS_FOLDER", documentsFolder.getFullPathName());
    processor = std::make_unique<VeridomeAudioProcessor>(
        VeridomeAudioProcessor::Role::plugIn,
        [](VeridomeAudioProcessor& effect) { return std::make_unique<VeridomeAudioProcessorEditor>(effect); });
    editor.reset(processor->createEditorIfNeeded());
    deliverMessages();
}

EditorTwin::~EditorTwin()
{
    // The processor is told while the editor still exists, and the editor goes before the
    // processor that it refers to.
    processor->editorBeingDeleted(editor.get());
    editor.reset();
    processor.reset();
}

juce::Rectangle<int> EditorTwin::locate(juce::Component& component) const
{
    // Only the part that no view has scrolled out of sight can be clicked.
    auto area = editor->getLocalArea(&component, component.getLocalBounds());
    // `component` must lie below the editor, where the walk ends. A row 40 high with 15 showing in
    // its viewport comes out 15 high.
    for (auto* parent = component.getParentComponent(); parent != editor.get(); parent = parent->getParentComponent())
        area = area.getIntersection(editor->getLocalArea(parent, parent->getLocalBounds()));

    return area;
}

juce::Image EditorTwin::render(juce::Rectangle<int> inEditor)
{
    // The first picture asks for the content pictures, which are decoded elsewhere, and the second shows them.
    deliverMessages();
    (void)editor->createComponentSnapshot(inEditor, true, 1.0f);
    (void)pumpUntil([this] { return !processor->getContentLibrary().getImages().isDecoding(); });
    deliverMessages();
    return editor->createComponentSnapshot(inEditor, true, 1.0f);
}

void EditorTwin::click(const juce::String& spokenName)
{
    deliverMessages();
    // `triggerClick` only posts the click; the next line delivers it.
    get<juce::Button>(*editor, spokenName).triggerClick();
    deliverMessages();
}
} // namespace ostrel::test
