#pragma once

#include "ui/editor/common/MenuIds.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/eq/EQButton.h"
#include "ui/widgets/menus/NestedComboBox.h"

namespace ostrel
{

/** What belongs to the listener: the binaural profile, their own headphones and the output equaliser. */
class BottomBarComponent : public juce::Component
{
public:
    explicit BottomBarComponent(const ViewContext& viewContext);

    void refresh();

    /** Redraws the miniature on the equaliser's switch. */
    void refreshOutputEQCurve();

    /** Lights the button of the compensation settings while one of them is away from its default. */
    void showCompensationModified(bool isModified);

    /** The ids that the two menus show; 0 stands for no compensation and for the built-in profile. */
    juce::int64 getChosenCompensation() const;
    juce::int64 getChosenProfile() const;

    juce::Component& getCompensationSettingsButton() noexcept { return compensationSettings; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void refreshProfiles();
    void refreshCompensations();

    const ViewContext context;
    OXComboBox profiles;
    OXKickButton profileHelp;
    NestedComboBox compensations;
    OXKickButton compensationSettings;
    EQButton outputEQ;
    OXKickButton editOutputEQ;
    MenuIds profileIds, compensationIds;
};

} // namespace ostrel
