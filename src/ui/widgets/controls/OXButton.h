#pragma once

#include "ui/widgets/controls/OXControlBase.h"
#include "ui/widgets/look/SpriteStrip.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

/** A button whose face is a sprite strip, with its text on top. One without a text needs `setTitle` to be accessible.
    Message thread. */
class OXButton : public OXTextButtonWithTag
{
public:
    /** Takes the size of one frame. The picture may be null and come later. */
    explicit OXButton(ControlTag controlTag, std::shared_ptr<OXImage> image = nullptr, int frameCount = 2);

    /** Changes the face; given a picture, the button also moves to `position` and takes the size of one frame. */
    void setImage(juce::Point<int> position, std::shared_ptr<OXImage> image, int frameCount);

    /** The texts of the two states. An empty `offText` means the same text in both. */
    void setTexts(const juce::String& onText, const juce::String& offText = {});

    /** One colour for the text of both states, as on a face in the accent colour. */
    void setTextColour(juce::Colour colour);

protected:
    /** Draws the frame for the toggle and mouse states. */
    virtual void drawButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown);

private:
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown) override;
    int chooseFrame(bool isHighlighted, bool isDrawnDown) const;

    SpriteStrip face;
    juce::String textWhenOff;
};

/** A momentary button. */
class OXKickButton : public OXButton
{
public:
    using OXButton::OXButton;
};

/** A button that each click turns on or off. */
class OXOnOffButton : public OXButton
{
public:
    explicit OXOnOffButton(ControlTag controlTag, std::shared_ptr<OXImage> image = nullptr, int frameCount = 2);

    /** Follows and sets an on/off parameter. The picture has two frames. */
    OXOnOffButton(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, ControlTag controlTag,
                  std::shared_ptr<OXImage> image);

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;
};

} // namespace ostrel
