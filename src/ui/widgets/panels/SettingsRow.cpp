/*
 * Lays out one line of settings from its right edge inwards: the visible controls keep their own
 * size, and the label gets the width that is left. Adding a control runs the layout again, while a
 * change of the separator only repaints.
 */
#include "ui/widgets/panels/SettingsRow.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/Palette.h"

#include <ranges>

namespace ostrel
{
namespace
{
constexpr int margin = 16;
constexpr int gap = 8;

/** Keeps a long label to two lines, clear of the separators. */
constexpr int labelInset = 6;
} // namespace

SettingsRow::SettingsRow(const juce::String& labelText) : separatorColour(Palette::divider)
{
    styleLabel(label, Fonts::regular(), Palette::text);
    setLabelText(labelText);
    addAndMakeVisible(label);
    setSize(0, defaultHeight);
}

void SettingsRow::setLabelText(const juce::String& labelText)
{
    label.setText(labelText, juce::dontSendNotification);
}

void SettingsRow::setContent(juce::Component& control)
{
    const auto* button = dynamic_cast<juce::Button*>(&control);
    // A button that shows text can be told apart by that text, so it gets no title. The title is
    // taken once: a later setLabelText() doesn't reach it.
    if (control.getTitle().isEmpty() && (button == nullptr || button->getButtonText().isEmpty()))
        control.setTitle(label.getText());

    addAndMakeVisible(control);
    resized();
}

void SettingsRow::setSeparatorColour(juce::Colour colour)
{
    separatorColour = colour;
    repaint();
}

void SettingsRow::setIsLastRow(bool isLast)
{
    if (std::exchange(isLastRow, isLast) != isLast)
        repaint();
}

void SettingsRow::paint(juce::Graphics& g)
{
    OXComponentWithBackgroundClr::paint(g);

    if (!isLastRow)
    {
        g.setColour(separatorColour);
        g.fillRect(getLocalBounds().reduced(2, 0).removeFromBottom(1));
    }
}

void SettingsRow::resized()
{
    auto area = getLocalBounds().reduced(margin, 0);

    // The control added last takes the right edge. In a row 300 wide, a control of 40 spans 244 to
    // 284, and the one before it ends at 236.
    for (auto* control : getChildren() | std::views::reverse)
    {
        if (control == &label || !control->isVisible())
            continue;

        control->setTopRightPosition(area.getRight(), (getHeight() - control->getHeight()) / 2);
        area.removeFromRight(control->getWidth() + gap);
    }

    label.setBounds(area.reduced(0, labelInset));
}

} // namespace ostrel
