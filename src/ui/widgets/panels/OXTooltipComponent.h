#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** A black line that shows the tooltip of whatever in its parent is under the mouse, in place of a floating tip,
    unless a dialog in there has a line of its own. It repaints only when the text changes. Message thread. */
class OXTooltipComponent : public juce::Component, private juce::Timer
{
public:
    OXTooltipComponent();

    /** Empties the line for good. */
    void hideTip();

    /** The component's tooltip; empty if it has none or a modal component blocks it. */
    static juce::String getTipFor(juce::Component& component);

    juce::String getShownTip() const { return label.getText(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;

    juce::Label label;
};

} // namespace ostrel
