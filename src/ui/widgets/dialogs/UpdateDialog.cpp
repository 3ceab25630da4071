#include "ui/widgets/dialogs/UpdateDialog.h"

#include "constants/Product.h"
#include "session/SoftwareUpdateDescription.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{

UpdateDialog::UpdateDialog(const MRImagesContainer& images)
    : OverlayDialog(Palette::background.withAlpha(0.7f), images.getImage("Frame_5_png"), {320, 433}),
      logo(images.getImage("Ambirex_2_svg")),
      downloadButton(ControlTag::none, images.getImage("VERIDOME_trigger_login_png")),
      skipButton(ControlTag::none, images.getImage("VERIDOME_trigger_L_png")),
      closeButton(ControlTag::none, images.getImage("VERIDOME_trigger_L_png"))
{
    const auto column = panel.getLocalBounds().withSizeKeepingCentre(244, panel.getHeight());
    const auto place = [&](juce::Component& child, int y, int height)
    {
        child.setBounds(column.withY(y).withHeight(height));
        panel.addAndMakeVisible(child);
    };

    logo.setCentrePosition(column.getCentreX(), 50);
    panel.addAndMakeVisible(logo);

    styleLabel(titleLabel, Fonts::bold(14.0f), Palette::text, juce::Justification::centred);
    styleLabel(messageLabel, Fonts::regular(), Palette::secondaryText, juce::Justification::centredTop);
    place(titleLabel, 92, 20);
    place(messageLabel, 120, 20);

    for (auto [row, value] : {std::pair(&runningRow, &runningValue), std::pair(&offeredRow, &offeredValue)})
    {
        styleLabel(*value, Fonts::bold(), row == &offeredRow ? Palette::accent : Palette::text,
                   juce::Justification::centredRight);
        value->setSize(84, 21);
        row->setContent(*value);
        versions.addItem(*row);
    }
    place(versions, 172, versions.getHeight());

    downloadButton.setTextColour(juce::Colours::black);
    addClosingButton(downloadButton, "Download", &onDownload);
    addClosingButton(skipButton, "Skip this version", &onSkipVersion);
    addClosingButton(closeButton, "Close");
    place(downloadButton, 295, 28);
    place(skipButton, 331, 28);
    place(closeButton, 367, 28);

    refresh();
}

void UpdateDialog::setVersions(const SoftwareUpdateDescription& offer)
{
    offeredVersion = offer.version;
    downloadLink = offer.link;
    refresh();
}

bool UpdateDialog::isLatestVersion() const
{
    return VersionNumber(Product::versionText).packed >= offeredVersion.packed;
}

void UpdateDialog::refresh()
{
    const auto isLatest = isLatestVersion();

    setTitle(isLatest ? "You are up to date" : "Update available");
    titleLabel.setText(getTitle(), juce::dontSendNotification);
    messageLabel.setText(isLatest ? "You have the latest version." : "A new version is ready to download.",
                         juce::dontSendNotification);

    runningValue.setText(Product::versionText, juce::dontSendNotification);
    offeredValue.setText(offeredVersion.toString(), juce::dontSendNotification);
    offeredRow.setVisible(offeredVersion.packed != 0);
    versions.layoutItems();

    downloadButton.setVisible(!isLatest);
    downloadButton.setEnabled(downloadLink.isNotEmpty());
    skipButton.setVisible(!isLatest);
}

} // namespace ostrel
