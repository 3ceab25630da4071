/*
 * Binds sliders to parameters and draws the horizontal one from a track, a bar from the origin to
 * the value, and a thumb. The look-and-feel supplies the thumb radius from which JUCE works out
 * value positions, and `paint` uses those same positions, so the drawing agrees with the mouse.
 */
#include "ui/widgets/controls/OXSlider.h"

#include "ui/widgets/look/SpriteStrip.h"

namespace ostrel
{

OXSliderWithAttachment::OXSliderWithAttachment(ControlTag controlTag, SliderStyle style)
    : OXSliderWithTag(controlTag, style, NoTextBox)
{}

void OXSliderWithAttachment::attachTo(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    setTitle(parameterID);
    // The attachment refers to this slider; as a member of the derived class it is destroyed
    // before the slider base.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(state, parameterID, *this);
}

double OXSliderWithAttachment::getOrigin() const
{
    // A range of -10 to 10 gives 0, 20 to 100 gives 20, and -60 to -6 gives -6.
    return getRange().clipValue(0.0);
}

juce::Colour OXSliderWithAttachment::getValueColour() const
{
    return isEnabled() ? Palette::accent : Palette::outline;
}

OXSlider::OXSlider(ControlTag controlTag) : OXSliderWithAttachment(controlTag, LinearHorizontal)
{
    setLookAndFeel(&sliderLookAndFeel);
    setSize(240, 36);
}

OXSlider::OXSlider(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, ControlTag controlTag)
    : OXSlider(controlTag)
{
    attachTo(state, parameterID);
}

OXSlider::~OXSlider()
{
    // The look-and-feel is a member and dies before the component base, which must have let go of
    // it by then.
    setLookAndFeel(nullptr);
}

void OXSlider::setImages(std::shared_ptr<OXImage> track, std::shared_ptr<OXImage> thumb)
{
    trackImage = std::move(track);
    thumbImage = std::move(thumb);

    // Adding the position keeps the slider where its owner put it; a null track leaves the size
    // alone.
    if (trackImage != nullptr)
        setBounds(trackImage->getBounds() + getPosition());

    repaint();
}

void OXSlider::setThumbOffset(int pixels)
{
    thumbOffset = pixels;
    repaint();
}

void OXSlider::paint(juce::Graphics& g)
{
    // One layer fades the whole drawing at once, so the bar does not show through the thumb. The
    // same test must end it below.
    if (!isEnabled())
        g.beginTransparencyLayer(0.5f);

    drawOXImage(g, trackImage.get(), getLocalBounds());

    const auto valueX = std::round(getPositionOfValue(getValue()));
    const auto middle = getLocalBounds().toFloat().getCentreY();
    // The corners may come in either order, so values below the origin work too. At the origin
    // itself a dot 2 pixels wide remains.
    const juce::Rectangle<float> run({getPositionOfValue(getOrigin()), middle}, {valueX, middle});
    g.setColour(getValueColour());
    g.fillRoundedRectangle(run.expanded(1.0f), 1.0f);

    if (thumbImage != nullptr)
    {
        const auto thumb = thumbImage->getBounds();
        drawOXImage(g, thumbImage.get(),
                    thumb.withPosition(juce::roundToInt(valueX) - thumb.getCentreX(), thumbOffset));
    }

    if (!isEnabled())
        g.endTransparencyLayer();
}

} // namespace ostrel
