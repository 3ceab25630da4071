/*
 * Draws a rotary slider as a dial picture with a value arc and a pointer stroked over it.
 * `drawDial` takes the value to show as an argument, so the volume knob can draw a fixed gain in
 * place of the parameter's value without touching the parameter. The volume knob then writes that
 * same gain as text on top.
 */
#include "ui/widgets/controls/OXKnob.h"

#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/SpriteStrip.h"

namespace ostrel
{
namespace
{
// The dial as the artwork has it. Lengths are fractions of its radius.
constexpr float sweep = juce::degreesToRadians(270.0f);
constexpr float ringRadius = 0.82f;
constexpr float ringThickness = 0.04f;
constexpr float pointerStart = 0.49f;
constexpr float pointerEnd = 0.6f;
} // namespace

OXKnob::OXKnob(ControlTag controlTag, std::shared_ptr<OXImage> dial)
    : OXSliderWithAttachment(controlTag, RotaryHorizontalVerticalDrag), dialImage(std::move(dial))
{
    if (dialImage != nullptr)
        setBounds(dialImage->getBounds());
}

void OXKnob::paint(juce::Graphics& g)
{
    drawDial(g, getValue());
}

void OXKnob::drawDial(juce::Graphics& g, double shownValue)
{
    drawOXImage(g, dialImage.get(), getLocalBounds());

    // Angles run clockwise from the top, with the middle of the travel at 0: proportion 0 gives
    // -135 degrees, 0.75 gives 67.5 and 1 gives 135. Going through the slider's own proportion
    // keeps the drawing in step with a skewed range.
    const auto angleOf = [this](double value)
    { return sweep * (static_cast<float>(valueToProportionOfLength(value)) - 0.5f); };

    const auto bounds = getLocalBounds().toFloat();
    const auto centre = bounds.getCentre();
    const auto radius = std::min(bounds.getWidth(), bounds.getHeight()) / 2.0f;
    const auto angle = angleOf(shownValue);

    juce::Path marks;
    marks.addCentredArc(centre.x, centre.y, radius * ringRadius, radius * ringRadius, 0.0f, angleOf(getOrigin()), angle,
                        true);
    // A new sub-path, or a line would join the end of the arc to the pointer.
    marks.startNewSubPath(centre.getPointOnCircumference(radius * pointerStart, angle));
    marks.lineTo(centre.getPointOnCircumference(radius * pointerEnd, angle));

    g.setColour(getValueColour());
    // The stroke scales with the dial but stays at least 1.5 pixels wide: radius 50 gives 2, and
    // below 37.5 the minimum holds.
    g.strokePath(marks,
                 {std::max(1.5f, radius * ringThickness), juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
}

OXVolumeKnob::OXVolumeKnob(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                           ControlTag controlTag, std::shared_ptr<OXImage> dial)
    : OXKnob(controlTag, std::move(dial))
{
    attachTo(state, parameterID);
}

void OXVolumeKnob::setFixedGain(std::optional<double> decibels)
{
    // Stores the new gain and compares the old one with it, so setting the same gain twice, or
    // clearing none, costs no repaint.
    if (std::exchange(fixedGain, decibels) == decibels)
        return;

    setEnabled(!fixedGain.has_value());
    // Needed when one fixed gain follows another: the knob is then disabled already, and
    // `setEnabled` changes nothing.
    repaint();
}

void OXVolumeKnob::paint(juce::Graphics& g)
{
    const auto gain = fixedGain.value_or(getValue());
    drawDial(g, gain);

    // Rounded first, so that a value a hair below zero does not show a sign.
    const auto tenths = juce::roundToInt(gain * 10.0);
    // The sign is kept apart because integer division loses it: -0.5 dB is -5 tenths, whose whole
    // part is 0.
    const auto sign = tenths > 0 ? "+" : tenths < 0 ? "-" : "";
    const auto text = sign + juce::String(std::abs(tenths) / 10) + "." + juce::String(std::abs(tenths) % 10) + " dB";

    g.setColour(isEnabled() ? Palette::text : Palette::greyedText);
    g.setFont(Fonts::regular(static_cast<float>(getWidth()) / 11.0f));
    g.drawText(text, getLocalBounds(), juce::Justification::centred, false);
}

} // namespace ostrel
