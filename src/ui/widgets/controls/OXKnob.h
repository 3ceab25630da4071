#pragma once

#include "ui/widgets/controls/OXSlider.h"

#include <optional>

namespace ostrel
{

/** A rotary control: a dial picture with the value as an arc and a pointer on it. It starts at the picture's size and
    draws at any other. Dragging up or right turns it up. Message thread. */
class OXKnob : public OXSliderWithAttachment
{
public:
    OXKnob(ControlTag controlTag, std::shared_ptr<OXImage> dial);

    void paint(juce::Graphics& g) override;

protected:
    void drawDial(juce::Graphics& g, double shownValue);

private:
    std::shared_ptr<OXImage> dialImage;
};

/** A knob on a gain parameter that shows its value in decibels. */
class OXVolumeKnob : public OXKnob
{
public:
    OXVolumeKnob(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, ControlTag controlTag,
                 std::shared_ptr<OXImage> dial);

    /** While a fixed gain stands in for the parameter, the knob shows that gain and is disabled. */
    void setFixedGain(std::optional<double> decibels);

    void paint(juce::Graphics& g) override;

private:
    std::optional<double> fixedGain;
};

} // namespace ostrel
