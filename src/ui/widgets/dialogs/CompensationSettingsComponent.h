#pragma once

#include "images/MRImagesContainer.h"
#include "ui/widgets/controls/OXControlsListener.h"
#include "ui/widgets/controls/OXSlider.h"
#include "ui/widgets/dialogs/FocusTakingOverlay.h"
#include "ui/widgets/panels/CategoryContentWrap.h"

namespace ostrel
{

/** The pop-up panel with the compensation mix and the balance, 470 x 86, over a blurred copy of what lies behind it.
    It holds the keyboard focus while it is open, and fades out when the user clicks elsewhere. Message thread. */
class CompensationSettingsComponent : public FocusTakingOverlay<OXComponentWithBackgroundClr>, private juce::Timer
{
public:
    /** The sliders set their parameters in `privateParameters` themselves, and also report to `listener`. */
    CompensationSettingsComponent(const MRImagesContainer& images, OXControlsListener& listener,
                                  juce::AudioProcessorValueTreeState& privateParameters);
    ~CompensationSettingsComponent() override;

    /** Clicks on this component, the button that opens and closes the panel, do not start the fade. */
    void setAnchor(juce::Component* component) { anchor = component; }

    /** True when either slider is away from its default. */
    bool isModified() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void addRow(SettingsRow& row, OXSlider& slider, OXComponentWithBackgroundImg& trackBack);
    void timerCallback() override;

    OXSlider mixSlider, balanceSlider;
    OXComponentWithBackgroundImg mixTrackBack, balanceTrackBack;
    SettingsRow compensationRow{"Headphone compensation"}, balanceRow{"Balance"};
    CategoryContentWrap rows;
    juce::Image backdrop;
    SafePointer<juce::Component> anchor;
    juce::uint32 fadeStart = 0;
};

} // namespace ostrel
