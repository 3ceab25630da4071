#pragma once

#include "ui/editor/common/SessionState.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/menus/OXPresetManagerComponent.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

namespace ostrel
{

/** The power switch, the product's name, the presets, and the ways to the backend and the settings. */
class TopBarComponent : public juce::Component
{
public:
    TopBarComponent(const ViewContext& context, OXPresetManagerComponent::ErrorReporter reportPresetError);

    void showSession(const SessionState& session);

    /** Lights the settings button while the settings view is open. */
    void showSettingsOpen(bool isOpen);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    OXOnOffButton power;
    OXComponentWithBackgroundImg makerLogo, productLogo, offlineSign;
    OXPresetManagerComponent presets;
    OXHyperlinkButtonWithgTag signIn;
    OXKickButton synchronise, feedback, settings;
};

} // namespace ostrel
