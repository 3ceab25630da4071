#pragma once

#include "ui/editor/common/ViewContext.h"
#include "ui/editor/main/StereoMeter.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/controls/OXKnob.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

namespace ostrel
{

/** The volume, safe headroom, and the levels before and after the chain. */
class MetersView : public juce::Component
{
public:
    explicit MetersView(const ViewContext& viewContext);

    /** Safe headroom takes the volume's place, and the knob says so. */
    void refresh();

    /** For the editor's timer. */
    void updateLevels();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    const ViewContext context;
    OXVolumeKnob volume;
    OXOnOffButton safeHeadroom;
    StereoMeter input, output;
    OXComponentWithBackgroundImg scale;
    juce::uint32 lastUpdate = juce::Time::getMillisecondCounter();
};

} // namespace ostrel
