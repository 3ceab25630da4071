/*
 * Funnels the callbacks of six kinds of JUCE widget into `controlChanged`. Each override adds its
 * own `ControlAction` and hands the widget to `report`, which finds the tagged control behind it
 * or drops the event. Nothing is stored, so the view gets the events in the order JUCE sends them.
 */
#include "ui/widgets/controls/OXControlsListener.h"

namespace ostrel
{

void OXControlsListener::report(juce::Component* widget, ControlAction action)
{
    // A cast across the two bases of `TaggedControl`, from the framework's widget to our own base.
    // A widget without that base, or a null pointer, gives null and goes unreported.
    if (auto* control = dynamic_cast<OXControlBase*>(widget))
        controlChanged(control, action);
}

void OXControlsListener::buttonClicked(juce::Button* button)
{
    report(button, ControlAction::buttonClicked);
}

void OXControlsListener::buttonStateChanged(juce::Button* button)
{
    report(button, ControlAction::buttonStateChanged);
}

void OXControlsListener::comboBoxChanged(juce::ComboBox* box)
{
    report(box, ControlAction::comboBoxChanged);
}

void OXControlsListener::labelTextChanged(juce::Label* label)
{
    report(label, ControlAction::labelTextChanged);
}

// The new range start is not passed on; the view gets just the control and the action.
void OXControlsListener::scrollBarMoved(juce::ScrollBar* bar, double)
{
    report(bar, ControlAction::scrollBarMoved);
}

void OXControlsListener::sliderValueChanged(juce::Slider* slider)
{
    report(slider, ControlAction::sliderValueChanged);
}

void OXControlsListener::sliderDragStarted(juce::Slider* slider)
{
    report(slider, ControlAction::sliderDragStarted);
}

void OXControlsListener::sliderDragEnded(juce::Slider* slider)
{
    report(slider, ControlAction::sliderDragEnded);
}

void OXControlsListener::textEditorTextChanged(juce::TextEditor& editor)
{
    report(&editor, ControlAction::textEditorTextChanged);
}

void OXControlsListener::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    report(&editor, ControlAction::textEditorReturnKeyPressed);
}

void OXControlsListener::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    report(&editor, ControlAction::textEditorEscapeKeyPressed);
}

void OXControlsListener::textEditorFocusLost(juce::TextEditor& editor)
{
    report(&editor, ControlAction::textEditorFocusLost);
}

} // namespace ostrel
