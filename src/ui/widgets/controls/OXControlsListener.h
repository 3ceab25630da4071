#pragma once

#include "ui/widgets/controls/OXControlBase.h"

namespace ostrel
{

/** What the user did to a control. */
enum class ControlAction : std::int32_t
{
    buttonClicked = 0,
    buttonStateChanged = 1,
    comboBoxChanged = 2,
    untickableItemClicked = 3,
    labelTextChanged = 4,
    scrollBarMoved = 5,
    sliderValueChanged = 6,
    sliderDragStarted = 7,
    sliderDragEnded = 8,
    textEditorTextChanged = 9,
    textEditorReturnKeyPressed = 10,
    textEditorEscapeKeyPressed = 11,
    textEditorFocusLost = 12
};

/** Turns the callbacks of every kind of widget into one call, so that a view handles its controls in one switch.

    Register it with a control's own `addListener`. Widgets without a tag are not reported. Message thread.
*/
class OXControlsListener : public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::Label::Listener,
                           public juce::ScrollBar::Listener,
                           public juce::Slider::Listener,
                           public juce::TextEditor::Listener
{
public:
    using ControlAction = ostrel::ControlAction;

    /** A click also reports its changes of state, so test the action as well as the tag. */
    virtual void controlChanged(OXControlBase* control, ControlAction action) = 0;

    void buttonClicked(juce::Button* button) override;
    void buttonStateChanged(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void labelTextChanged(juce::Label* label) override;
    void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void sliderDragStarted(juce::Slider* slider) override;
    void sliderDragEnded(juce::Slider* slider) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    void report(juce::Component* widget, ControlAction action);
};

} // namespace ostrel
