/*
 * Shows one library item with its picture, description and download state. showItem() stores the
 * item, and each refresh() looks its id up in the library again, closing the dialog when the item
 * is gone. Texts and picture are rewritten only when the item has changed, while the button and
 * status follow the download. The action button only reports to the context's listener.
 */
#include "ui/editor/dialogs/PreviewDialog.h"

#include "ui/editor/common/Drawing.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{

PreviewDialog::PreviewDialog(const ViewContext& viewContext)
    : OverlayDialog(dialogVeil, viewContext.getImage("PreviewDlgBckg_png"), {612, 392}), context(viewContext),
      action(ControlTag::previewAction, context.getImage("VERIDOME_trigger_login_png")),
      close(ControlTag::none, context.getImage("PreviewDlgBtn_png"))
{
    styleLabel(name, Fonts::bold(16.0f), Palette::text);
    styleLabel(origin, Fonts::regular(), Palette::greyedText);
    styleLabel(status, Fonts::regular(), Palette::text);
    styleParagraph(text);
    text.setTitle("Description");
    for (auto* child : std::initializer_list<juce::Component*>{&artwork, &name, &origin, &text, &status})
        panel.addAndMakeVisible(child);

    action.setTextColour(juce::Colours::black);
    context.addControl(panel, action, "Download");
    addClosingButton(close, "Close");

    auto area = panel.getLocalBounds().reduced(16);
    artwork.setBounds(area.removeFromTop(200));
    area.removeFromTop(10);
    name.setBounds(area.removeFromTop(22));
    origin.setBounds(area.removeFromTop(18));

    auto foot = area.removeFromBottom(28);
    // Both buttons get the closing button's width. If that is 100, the next line cuts off 108 and
    // trims 8 on the right as the gap, and the status takes the rest.
    action.setBounds(foot.removeFromRight(close.getWidth()));
    close.setBounds(foot.removeFromRight(close.getWidth() + 8).withTrimmedRight(8));
    status.setBounds(foot);
    text.setBounds(area.reduced(0, 8));
}

// The item must not be null, as showDescription() reads it at once. refresh() comes last because
// it does nothing while the dialog is hidden.
void PreviewDialog::showItem(eDCType itemKind, BrowserItem itemToShow)
{
    kind = itemKind;
    item = std::move(itemToShow);
    showDescription();
    show();
    refresh();
}

void PreviewDialog::refresh()
{
    if (!isVisible())
        return;

    const auto current = findBrowserItem(context.getLibrary(), kind, item->ID);
    if (current == nullptr)
        return setVisible(false);

    // The new item is stored before the comparison, so showDescription() already reads the new
    // one.
    if (std::exchange(item, current) != current)
        showDescription();

    // Progress is empty when there is no download to show. Going from a value to empty counts as a
    // change too, so the bar disappears.
    const auto progress = getDownloadProgress(context.processor, item->ID);
    if (std::exchange(artwork.progress, progress) != progress)
        artwork.repaint();

    const juce::String actionText = item->isPlayable() ? "Play" : "Download";
    if (action.getButtonText() != actionText)
    {
        action.setTexts(actionText);
        action.setTitle(actionText);
    }
    // Disabled while a download has progress, so that it cannot be requested again meanwhile.
    action.setEnabled(!progress);

    // Progress wins over the installed state: 0.426 reads as 43 %, even for an item that is
    // already playable.
    status.setText(progress             ? "Downloading... " + juce::String(juce::roundToInt(*progress * 100.0f)) + " %"
                   : item->isPlayable() ? juce::String("Installed")
                                        : juce::String(),
                   juce::dontSendNotification);
}

void PreviewDialog::showDescription()
{
    auto facts = "Category: " + getSpaceCategoryName(item->Category);
    if (item->CapturedBy.isNotEmpty())
        facts << "     Captured by: " << applyDisplayNameReplacements(item->CapturedBy);

    name.setText(applyDisplayNameReplacements(item->Name), juce::dontSendNotification);
    origin.setText(facts, juce::dontSendNotification);
    text.setText(applyDisplayNameReplacements(item->PreviewDialogText), false);
    // A long text starts at its top, not where the previous one was scrolled to.
    text.moveCaretToTop(false);

    artwork.picture = context.getLibrary().getImages().getImage(item->PreviewDialogImage);
    artwork.repaint();
}

void PreviewDialog::Artwork::paint(juce::Graphics& g)
{
    drawContentPicture(g, picture.get(), getLocalBounds(), Palette::cornerSize, pictureRequests);
    if (progress)
        drawProgressBar(g, getLocalBounds().reduced(12).removeFromBottom(6), *progress);
}

} // namespace ostrel
