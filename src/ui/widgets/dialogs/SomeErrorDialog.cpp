#include "ui/widgets/dialogs/SomeErrorDialog.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{
void drawWarningSign(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const auto centre = bounds.getCentre();
    g.setColour(Palette::warning);
    g.drawEllipse(bounds.reduced(1.0f), 2.0f);
    g.fillRoundedRectangle(centre.x - 1.5f, centre.y - 11.0f, 3.0f, 14.0f, 1.5f);
    g.fillEllipse(centre.x - 2.0f, centre.y + 7.0f, 4.0f, 4.0f);
}
} // namespace

SomeErrorDialog::SomeErrorDialog(const MRImagesContainer& images)
    : OverlayDialog(juce::Colour(0x50141414), images.getImage("PreviewDlgBckg_png"), {612, 392})
{
    const auto height = panel.getHeight();
    const auto column = panel.getLocalBounds().withSizeKeepingCentre(panel.getWidth() * 9 / 10, height);

    styleLabel(titleLabel, Fonts::bold(17.0f), Palette::text, juce::Justification::centred);
    titleLabel.setBounds(column.withY(15).withHeight(30));
    panel.addAndMakeVisible(titleLabel);

    styleLabel(messageLabel, Fonts::regular(13.0f), Palette::text);
    messageLabel.setBounds(column.withY(height * 6 / 10 - 40).withHeight(80));
    panel.addAndMakeVisible(messageLabel);

    addClosingButton(okButton, "OK", &onOk);
    addClosingButton(cancelButton, "Cancel", &onCancel);
    addClosingButton(retryButton, "Retry", &onRetry);

    auto buttonArea = column.withY(height * 9 / 10 - 13).withHeight(28);
    for (auto* button : {&okButton, &cancelButton, &retryButton})
    {
        button->setImage({}, images.getImage("PreviewDlgBtn_png"), 2);
        button->setBounds(buttonArea.removeFromRight(124));
        button->setVisible(button == &okButton);
        buttonArea.removeFromRight(12);
    }
}

void SomeErrorDialog::showError(const juce::String& title, const juce::String& message)
{
    setTitle(title);
    titleLabel.setText(title, juce::dontSendNotification);
    messageLabel.setText(message, juce::dontSendNotification);
    show();
}

void SomeErrorDialog::paintOverChildren(juce::Graphics& g)
{
    g.setOrigin(panel.getPosition());

    const auto rule = panel.getLocalBounds().reduced(1, 0).withHeight(1);
    g.setColour(Palette::divider);
    g.fillRect(rule.withY(titleLabel.getBottom() + titleLabel.getY()));
    g.fillRect(rule.withY(okButton.getY() - (panel.getHeight() - okButton.getBottom())));

    drawWarningSign(g, juce::Rectangle(messageLabel.getX(), messageLabel.getY() - 56, 44, 44).toFloat());
}

} // namespace ostrel
