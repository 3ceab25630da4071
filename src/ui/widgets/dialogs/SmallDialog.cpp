#include "ui/widgets/dialogs/SmallDialog.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{
constexpr auto maintenanceTitle = "Backend maintenance";
constexpr auto maintenanceMessage = "The OSTREL server is undergoing maintenance. Please try to sync later.";
} // namespace

SmallDialog::SmallDialog(const MRImagesContainer& images)
    : OverlayDialog(juce::Colour(0xd4707070), images.getImage("Frame_5_png"), {320, 433}),
      cloud(images.getImage("UnionCloud_svg")), closeButton(ControlTag::none, images.getImage("button_large_png"), 6)
{
    const auto column = panel.getLocalBounds().reduced(20, 0);
    const auto middle = column.getCentreX();

    styleLabel(titleLabel, Fonts::bold(14.0f), Palette::text, juce::Justification::centred);
    titleLabel.setText(maintenanceTitle, juce::dontSendNotification);
    titleLabel.setBounds(column.withY(45).withHeight(20));
    panel.addAndMakeVisible(titleLabel);

    styleLabel(messageLabel, Fonts::regular(), Palette::text, juce::Justification::centred);
    messageLabel.setBounds(column.withY(90).withHeight(60));
    panel.addAndMakeVisible(messageLabel);

    cloud.setTransform(juce::AffineTransform::translation(-cloud.getLocalBounds().getCentre())
                           .scaled(6.0f)
                           .translated(juce::Point(middle, 230)));
    cloud.setAlpha(0.14f);
    panel.addAndMakeVisible(cloud);

    closeButton.setBounds(juce::Rectangle(125, 28).withCentre({middle, 341}));
    addClosingButton(closeButton, "Close");
}

void SmallDialog::setType(Type newType)
{
    type = newType;

    if (type == Type::backendMaintenance)
    {
        titleLabel.setText(maintenanceTitle, juce::dontSendNotification);
        setMessage(maintenanceMessage);
    }
}

void SmallDialog::setMessage(const juce::String& message)
{
    messageLabel.setText(message, juce::dontSendNotification);
}

} // namespace ostrel
