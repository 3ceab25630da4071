#pragma once

#include "ui/widgets/menus/OXComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace ostrel
{

/** Makes a row of on/off buttons one selector for a choice parameter. The box is only their model and is not shown;
    the owner places the buttons. Message thread. */
class OXButtonsGroupAlias : public OXComboBox, private juce::Button::Listener
{
public:
    /** Without a parameter of that id the group works by itself, with one choice for each button. */
    OXButtonsGroupAlias(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    ~OXButtonsGroupAlias() override;

    /** The button stands for choice number `key`, counted from 1, and shows its state at once. The first button of a
        key stays. */
    void addButton(std::shared_ptr<juce::Button> button, int key);

    /** Called with the key of the selected choice after the buttons have followed it. */
    std::function<void(int)> onSelectionChanged;

    void paint(juce::Graphics&) override {}

private:
    void buttonClicked(juce::Button* button) override;
    void showSelection();

    std::map<int, std::shared_ptr<juce::Button>> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;
};

} // namespace ostrel
