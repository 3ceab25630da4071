/*
 * Turns the pictures of the processor's ad into buttons, each of which opens its item's link when
 * clicked. The constructor lays everything out once: it cuts the closing button's strip off the
 * panel, then the two side columns, and the splash gets what is left between them.
 */
#include "ui/editor/dialogs/AdDialog.h"

#include "storage/WebLink.h"
#include "ui/editor/common/Drawing.h"
#include "ui/editor/common/PictureRequests.h"

namespace ostrel
{

class AdDialog::Placement : public juce::Button
{
public:
    /** Takes as much of `slot` as the whole picture needs. */
    Placement(const AdsDescription::Item& itemToShow, const juce::String& title, juce::Rectangle<int> slot)
        : juce::Button(title), item(itemToShow)
    {
        const juce::RectanglePlacement whole(juce::RectanglePlacement::centred
                                             | juce::RectanglePlacement::onlyReduceInSize);
        setTitle(title);
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
        // The button shrinks to the picture, so a click beside it opens nothing. A 320 x 600
        // picture in a 160 x 500 slot is halved to 160 x 300 and centred.
        setBounds(whole.appliedTo(item.image->getBounds().toFloat(), slot.toFloat()).toNearestInt());
    }

private:
    void clicked() override { openWebLink(item.url.toString(true)); }

    void paintButton(juce::Graphics& g, bool, bool) override
    {
        drawContentPicture(g, item.image.get(), getLocalBounds(), Palette::cornerSize, pictureRequests);
    }

    const AdsDescription::Item item;
    PictureRequests pictureRequests{*this};
};

AdDialog::AdDialog(const ViewContext& context)
    : OverlayDialog(dialogVeil, nullptr, {1000, 560}), close(ControlTag::none, context.getImage("PreviewDlgBtn_png"))
{
    const auto add = [this](const AdsDescription::Item& item, const char* title, juce::Rectangle<int> slot)
    {
        // Placement reads the image's bounds, so an item without a picture must stop here. Its
        // slot has been cut off by then and stays empty.
        if (item.image != nullptr)
            panel.addAndMakeVisible(placements.add(std::make_unique<Placement>(item, title, slot)));
    };

    auto area = panel.getLocalBounds();
    close.setBounds(
        area.removeFromBottom(close.getHeight()).withSizeKeepingCentre(close.getWidth(), close.getHeight()));
    area.removeFromBottom(16);

    const auto& ad = context.processor.getCurrentAd();
    add(ad.sky_left, "Left advertisement", area.removeFromLeft(160));
    add(ad.sky_right, "Right advertisement", area.removeFromRight(160));
    add(ad.splash, "Advertisement", area.reduced(16, 0));
    addClosingButton(close, "Close");
}

} // namespace ostrel
