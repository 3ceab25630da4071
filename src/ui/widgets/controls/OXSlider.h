#pragma once

#include "images/OXImage.h"
#include "ui/widgets/controls/OXControlBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

/** A slider without a text box that may be bound to a parameter. Message thread. */
class OXSliderWithAttachment : public OXSliderWithTag
{
public:
    /** Range, value, double-click default and accessible title follow the parameter from now on. */
    void attachTo(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

protected:
    OXSliderWithAttachment(ControlTag controlTag, SliderStyle style);

    /** 0, or the nearer end of the range. The accent runs from here to the value. */
    double getOrigin() const;
    juce::Colour getValueColour() const;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

/** A horizontal slider drawn from a track and a thumb picture. The thumb stops 12 pixels short of each end. */
class OXSlider : public OXSliderWithAttachment
{
public:
    explicit OXSlider(ControlTag controlTag);
    OXSlider(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, ControlTag controlTag);
    ~OXSlider() override;

    /** The slider takes the size of the track, if there is one. */
    void setImages(std::shared_ptr<OXImage> track, std::shared_ptr<OXImage> thumb);

    /** How far below the top of the track the thumb is drawn, in pixels. */
    void setThumbOffset(int pixels);

    void paint(juce::Graphics& g) override;

private:
    class CustomOXSliderLookAndFeel : public juce::LookAndFeel_V4
    {
        int getSliderThumbRadius(juce::Slider&) override { return 12; }
    };

    CustomOXSliderLookAndFeel sliderLookAndFeel;
    std::shared_ptr<OXImage> trackImage, thumbImage;
    int thumbOffset = 0;
};

} // namespace ostrel
