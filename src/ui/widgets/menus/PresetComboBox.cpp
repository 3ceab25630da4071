#include "ui/widgets/menus/PresetComboBox.h"

namespace ostrel
{

PresetComboBox::PresetComboBox(std::shared_ptr<OXImage> image)
    : NestedComboBox(ControlTag::none, nullptr, std::move(image))
{
    setTitle("Preset");
    setTextWhenNothingSelected("No preset");

    // A scroll in passing must not replace the user's settings.
    disableMouseWheel();

    onChange = [this] { reportChoice(); };
}

void PresetComboBox::setEdited(bool isEdited)
{
    if (std::exchange(edited, isEdited) != isEdited)
        repaint();
}

juce::String PresetComboBox::getFaceText() const
{
    // The mark goes first, where the ellipsis of a long name cannot take it.
    return edited && getSelectedId() != 0 ? "* " + getText() : getText();
}

void PresetComboBox::popupClosed(int result)
{
    const auto isSameAgain = result != 0 && result == getSelectedId();
    NestedComboBox::popupClosed(result);

    if (isSameAgain)
        reportChoice();
}

void PresetComboBox::reportChoice()
{
    if (onPresetChosen)
        onPresetChosen(getSelectedId());
}

} // namespace ostrel
