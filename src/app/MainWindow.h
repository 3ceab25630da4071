#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{
/** The editor in a window of the desktop's own. Closing it ends the program. */
class MainWindow final : public juce::DocumentWindow
{
public:
    /** Shows itself where an earlier `getWindowStateAsString` says, or else in the middle of the screen. */
    MainWindow(const juce::String& title, juce::AudioProcessor& processor, const juce::String& savedPlace);
    ~MainWindow() override;

private:
    void closeButtonPressed() override;

    const std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace ostrel
