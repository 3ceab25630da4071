#pragma once

#include "images/MRImagesContainer.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/controls/OXControlsListener.h"
#include "ui/widgets/dialogs/FocusTakingOverlay.h"
#include "ui/widgets/eq/EQ5BandsResponseCurve.h"
#include "ui/widgets/panels/OXTooltipComponent.h"

namespace ostrel
{

/** The editor of one equaliser, 1096 x 360: its curve, a switch for each band, "Reset" and a close button.

    It never talks to the processor. Its buttons report their tags to the listener, who also hides it; it holds the
    keyboard focus while it is open, also after a click beside its controls, and Escape reports the close tag. Edits of
    the curve arrive through the curve's `onBandChanged`. Message thread.
*/
class EQ5BandsEditDialog : public FocusTakingOverlay<juce::Component>
{
public:
    /** The band buttons have the seven tags from `firstBandTag` on. */
    EQ5BandsEditDialog(const EQBands& bands, ControlTag closeTag, ControlTag resetTag, ControlTag firstBandTag);

    /** Gives the buttons their faces and their listener. Call it once. */
    void initContent(OXControlsListener& listener, const MRImagesContainer& images);

    /** Shows an equaliser and reports nothing. `whichEq` is 0 for the output EQ, the space's id for a room EQ. */
    void applyEQ(const EQBands& bands, const juce::String& title, juce::int64 whichEq);

    /** The same from an EQ text. One that does not parse leaves the bands as they are. */
    void setEQ(const juce::String& eqText, const juce::String& title, juce::int64 whichEq);

    /** The normal look, or the greyed one of an equaliser that is off. It can be edited either way. */
    void setBandsEnabled(bool looksEnabled);

    /** The bands as shown, with the user's edits and the states of the band buttons. */
    const EQBands& getBands() const noexcept { return curve.getBands(); }
    juce::int64 getWhichEq() const noexcept { return shownEq; }
    EQ5BandsResponseCurve& getCurve() noexcept { return curve; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseDown(const juce::MouseEvent& event) override;

private:
    void discardBackground();
    juce::Image renderBackground(float scale) const;
    void drawAxisLabels(juce::Graphics& g) const;

    juce::Label titleLabel;
    OXKickButton resetButton, closeButton;
    EQ5BandsResponseCurve curve;
    juce::OwnedArray<OXOnOffButton> bandButtons;
    OXTooltipComponent tooltipBar;
    std::shared_ptr<OXImage> bandImage, greyedBandImage;
    juce::int64 shownEq = 0;

    /** All that does not change during a drag, at the display's scale; null when it is out of date. */
    juce::Image background;
};

} // namespace ostrel
