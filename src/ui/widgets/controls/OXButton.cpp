/*
 * Draws buttons from a strip of pictures with a caption on top. setImage gives the button the size
 * of a frame, chooseFrame turns the toggle, hover and press states into a frame number, and
 * paintButton draws the face and then the caption. OXOnOffButton adds toggling on a click and, in
 * one constructor, the link to a parameter.
 */
#include "ui/widgets/controls/OXButton.h"

namespace ostrel
{

OXButton::OXButton(ControlTag controlTag, std::shared_ptr<OXImage> image, int frameCount)
    : OXTextButtonWithTag(controlTag)
{
    setImage({}, std::move(image), frameCount);
}

void OXButton::setImage(juce::Point<int> position, std::shared_ptr<OXImage> image, int frameCount)
{
    face = {std::move(image), frameCount};
    // Without a picture the bounds stay as they were.
    if (face.hasImage())
        setBounds(face.getFrameBounds() + position);

    repaint();
}

void OXButton::setTexts(const juce::String& onText, const juce::String& offText)
{
    textWhenOff = offText;
    setButtonText(onText);
    repaint();
}

void OXButton::setTextColour(juce::Colour colour)
{
    setColour(textColourOnId, colour);
    setColour(textColourOffId, colour);
}

// Two frames are off and on; four are off, off with hover, on, on with hover, and in both strips a
// press looks like on. Six are normal, hover and pressed for off, then the same for on: a button
// that is on and pressed gives 3 + 2 = 5, as the press wins over the hover.
int OXButton::chooseFrame(bool isHighlighted, bool isDrawnDown) const
{
    const auto looksOn = getToggleState() || isDrawnDown;
    const auto hoverOffset = isHighlighted ? 1 : 0;

    switch (face.getFrameCount())
    {
        case 2:
            return looksOn ? 1 : 0;
        case 4:
            return (looksOn ? 2 : 0) + hoverOffset;
        case 6:
            return (getToggleState() ? 3 : 0) + (isDrawnDown ? 2 : hoverOffset);
        default:
            return 0;
    }
}

void OXButton::drawButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown)
{
    face.drawFace(g, *this, chooseFrame(isHighlighted, isDrawnDown), isHighlighted);
}

void OXButton::paintButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown)
{
    drawButton(g, isHighlighted, isDrawnDown);

    // An empty off text means that the caption is the same in both states.
    const auto& caption = getToggleState() || textWhenOff.isEmpty() ? getButtonText() : textWhenOff;
    const auto colour = findColour(getToggleState() || isDrawnDown ? textColourOnId : textColourOffId);
    g.setColour(isEnabled() ? colour : colour.withMultipliedAlpha(0.5f));
    g.setFont(getLookAndFeel().getTextButtonFont(*this, getHeight()));
    g.drawText(caption, getLocalBounds().reduced(4, 0), juce::Justification::centred, true);
}

OXOnOffButton::OXOnOffButton(ControlTag controlTag, std::shared_ptr<OXImage> image, int frameCount)
    : OXButton(controlTag, std::move(image), frameCount)
{
    setClickingTogglesState(true);
}

OXOnOffButton::OXOnOffButton(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                             ControlTag controlTag, std::shared_ptr<OXImage> image)
    : OXOnOffButton(controlTag, std::move(image))
{
    setTitle(parameterID);
    // Making the attachment also sets the switch to the parameter's present value.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(state, parameterID, *this);
}

} // namespace ostrel
