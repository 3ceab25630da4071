/*
 * Builds a question with two buttons on a panel that it draws itself. It deletes nothing: both
 * buttons are closing buttons, and only the confirming one also has the context's listener, which
 * gets the click.
 */
#include "ui/editor/dialogs/DeleteContentDialog.h"

#include "ui/editor/common/Drawing.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/panels/CategoryContentWrap.h"

namespace ostrel
{

DeleteContentDialog::DeleteContentDialog(const ViewContext& context)
    : OverlayDialog(dialogVeil, nullptr, {440, 200}), cancel(ControlTag::none, context.getImage("PreviewDlgBtn_png")),
      confirm(ControlTag::confirmDeleteContent, context.getImage("PreviewDlgBtn_png"))
{
    styleLabel(title, Fonts::bold(14.0f), Palette::text);
    title.setText("Delete the downloaded content?", juce::dontSendNotification);
    panel.addAndMakeVisible(title);

    styleLabel(message, Fonts::regular(), Palette::secondaryText, juce::Justification::topLeft);
    message.setText(
        "All downloaded spaces, headphones, compensations, binaural profiles and news are removed from this "
        "computer. The factory content returns at the next start; presets and favourites are kept.",
        juce::dontSendNotification);
    panel.addAndMakeVisible(message);

    addClosingButton(cancel, "Cancel");
    addClosingButton(confirm, "Delete");
    confirm.setTextColour(Palette::warning);
    confirm.addListener(&context.listener);

    // The margin, title and buttons are cut off first and the message gets the rest, so a longer
    // text has no more room unless the panel grows.
    auto area = panel.getLocalBounds().reduced(24);
    title.setBounds(area.removeFromTop(20));
    auto foot = area.removeFromBottom(confirm.getHeight());
    confirm.setBounds(foot.removeFromRight(confirm.getWidth()));
    // The confirming button is already gone from the right end of the strip, so the 8 pixels
    // trimmed here are the gap between the two.
    cancel.setBounds(foot.withTrimmedRight(8).removeFromRight(cancel.getWidth()));
    message.setBounds(area.reduced(0, 12));
}

void DeleteContentDialog::paint(juce::Graphics& g)
{
    // The box goes over whatever the base paints, so the base comes first.
    OverlayDialog::paint(g);
    drawRoundedBox(g, panel.getBounds(), Palette::panel, Palette::outline);
}

} // namespace ostrel
