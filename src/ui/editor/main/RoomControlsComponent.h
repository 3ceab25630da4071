#pragma once

#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXSlider.h"
#include "ui/widgets/eq/EQButton.h"

namespace ostrel
{

/** How the selected space is rendered. Its ambience and its equaliser are greyed while no space is playing. */
class RoomControlsComponent : public juce::Component
{
public:
    explicit RoomControlsComponent(const ViewContext& viewContext);

    void refresh();

    /** Redraws the miniature on the equaliser's switch. */
    void refreshRoomEQCurve();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    const ViewContext context;
    OXSlider ambience;
    EQButton roomEQ;
    OXKickButton editRoomEQ;
    OXOnOffButton realTimeEngine;
    OXKickButton thirdOrder, fifthOrder;
    OXOnOffButton headTracking;
};

} // namespace ostrel
