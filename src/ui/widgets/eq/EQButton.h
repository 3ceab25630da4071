#pragma once

#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/eq/FrequencyResponseGraph.h"

namespace ostrel
{

/** The switch of an equaliser, with a miniature of its response on its face. Message thread. */
class EQButton : public OXOnOffButton
{
public:
    using OXOnOffButton::OXOnOffButton;

    /** The owner fills its points with `EQ5BandsResponseCurve::computeResponse` and repaints; until then it is flat. */
    FrequencyResponseGraph::Curve curve;

private:
    void drawButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown) override;
};

} // namespace ostrel
