#pragma once

#include "images/MRImagesContainer.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/dialogs/FocusTakingOverlay.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

namespace ostrel
{

/** A framed panel in the middle of a translucent veil that takes every click. The owner gives it the bounds of all
    that it is to cover, and adds it hidden. It holds the keyboard focus while it is open, and Escape hides it.
    Message thread. */
class OverlayDialog : public FocusTakingOverlay<OXComponentWithBackgroundClr>
{
public:
    /** Shows the dialog in front of its siblings, and gives it the keyboard focus. */
    void show();

    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

protected:
    /** The panel has the size of its picture, or `sizeWithoutImage` if that is missing. */
    OverlayDialog(juce::Colour veil, std::shared_ptr<OXImage> panelImage, juce::Point<int> sizeWithoutImage);

    /** Puts a button on the panel whose click hides the dialog and runs `action`, if that is set at the time. */
    void addClosingButton(OXButton& button, const juce::String& text, const std::function<void()>* action = nullptr);

    OXComponentWithBackgroundImg panel;
};

} // namespace ostrel
