/*
 * Shows a processor's editor in a desktop window and turns a press of the close button into a
 * request to quit.
 */
#include "app/MainWindow.h"

namespace ostrel
{
MainWindow::MainWindow(const juce::String& title, juce::AudioProcessor& processor, const juce::String& savedPlace)
    : DocumentWindow(title, juce::Colours::black, minimiseButton | closeButton),
      editor(processor.createEditorIfNeeded())
{
    setUsingNativeTitleBar(true);
    const auto hasPlace = restoreWindowStateFromString(savedPlace);
    setContentNonOwned(editor.get(), true);

    if (!hasPlace)
        centreWithSize(getWidth(), getHeight());

    setVisible(true);
}

MainWindow::~MainWindow()
{
    // The window lets go of the editor and the processor is told before the member's own
    // destruction deletes it.
    clearContentComponent();
    editor->processor.editorBeingDeleted(editor.get());
}

void MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
} // namespace ostrel
