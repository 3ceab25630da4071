#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

OverlayDialog::OverlayDialog(juce::Colour veil, std::shared_ptr<OXImage> panelImage, juce::Point<int> sizeWithoutImage)
{
    setBackgroundColour(veil);

    // Tab comes here before it goes to the controls under the veil.
    setExplicitFocusOrder(1);

    panel.setSize(sizeWithoutImage.x, sizeWithoutImage.y);
    panel.setBackgroundImage(std::move(panelImage));
    addAndMakeVisible(panel);
}

void OverlayDialog::show()
{
    setVisible(true);
    toFront(false);
}

void OverlayDialog::resized()
{
    panel.setCentrePosition(getLocalBounds().getCentre());
}

bool OverlayDialog::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    setVisible(false);
    return true;
}

void OverlayDialog::addClosingButton(OXButton& button, const juce::String& text, const std::function<void()>* action)
{
    button.setTexts(text);
    button.onClick = [this, action]
    {
        // A copy runs, since the action may replace itself; and it runs last, since it may show the dialog again.
        const auto run = action != nullptr ? *action : nullptr;
        setVisible(false);

        if (run)
            run();
    };
    panel.addAndMakeVisible(button);
}

} // namespace ostrel
