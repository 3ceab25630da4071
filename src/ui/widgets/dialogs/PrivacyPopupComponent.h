#pragma once

#include "images/MRImagesContainer.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/controls/OXControlsListener.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

#include <array>

namespace ostrel
{

/** Asks whether usage data may be shared; laid out for 558 x 346. It reports `ControlTag::privacyAllow`,
    `privacyRefuse` or `privacySettingsLink`, hides itself and stores nothing. Message thread. */
class PrivacyPopupComponent : public OXComponentWithBackgroundClr
{
public:
    PrivacyPopupComponent(const MRImagesContainer& images, OXControlsListener& listener);

    /** Both are transparent until this is called. */
    void setColours(juce::Colour border, juce::Colour fill);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Colour borderColour;
    std::array<juce::Label, 7> lines;
    OXKickButton allowButton, refuseButton;
    OXHyperlinkButtonWithgTag settingsLink;
};

} // namespace ostrel
