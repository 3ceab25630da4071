#include "ui/widgets/eq/EQButton.h"

namespace ostrel
{

void EQButton::drawButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown)
{
    OXOnOffButton::drawButton(g, isHighlighted, isDrawnDown);

    const auto colour = getToggleState() || isDrawnDown ? findColour(textColourOnId) : Palette::outline;
    const FrequencyResponseGraph::Curve flatCurve{
        .points = {{curve.axes.log10MinFrequency, 0.0}, {curve.axes.log10MaxFrequency, 0.0}}};

    // The clip hides the strokes that join the ends of the curve to mid-height.
    const juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(getLocalBounds().reduced(4));
    (curve.points.empty() ? flatCurve : curve)
        .draw(g, getLocalBounds().reduced(3).toFloat(), isEnabled() ? colour : colour.withAlpha(juce::uint8{0x80}));
}

} // namespace ostrel
