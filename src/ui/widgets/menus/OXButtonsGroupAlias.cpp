/*
 * Keeps a set of toggle buttons and a hidden combo box in step. A click selects the button's key
 * in the box, the box informs the parameter through the attachment, and each change of the box,
 * from either side, sets the buttons again.
 */
#include "ui/widgets/menus/OXButtonsGroupAlias.h"

namespace ostrel
{

OXButtonsGroupAlias::OXButtonsGroupAlias(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
    : OXComboBox(ControlTag::none)
{
    setWantsKeyboardFocus(false);
    setAccessible(false);

    if (const auto* choice = dynamic_cast<juce::AudioParameterChoice*>(state.getParameter(parameterID)))
    {
        // The items must exist before the attachment, which selects the parameter's current value
        // as soon as it is made.
        addItemList(choice->choices, 1);
        attachment =
            std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment>(state, parameterID, *this);
    }

    onChange = [this]
    {
        showSelection();
        if (onSelectionChanged)
            onSelectionChanged(getSelectedId());
    };
}

OXButtonsGroupAlias::~OXButtonsGroupAlias()
{
    // The buttons are shared and may outlive the group, so they must not keep a pointer to it.
    for (const auto& [key, button] : buttons)
        button->removeListener(this);
}

void OXButtonsGroupAlias::addButton(std::shared_ptr<juce::Button> button, int key)
{
    if (!buttons.emplace(key, button).second)
        return;

    button->addListener(this);
    // An id of 0 means "nothing selected" in a combo box, so it cannot become an item.
    if (attachment == nullptr && key != 0)
        addItem(juce::String(key), key);

    showSelection();
}

void OXButtonsGroupAlias::buttonClicked(juce::Button* clicked)
{
    for (const auto& [key, button] : buttons)
        if (button.get() == clicked)
            setSelectedId(key);

    // This also turns the selected button on again after a second click.
    showSelection();
}

void OXButtonsGroupAlias::showSelection()
{
    // Silent, because a notified toggle would come back as another click.
    for (const auto& [key, button] : buttons)
        button->setToggleState(key == getSelectedId(), juce::dontSendNotification);
}

} // namespace ostrel
