#include "ui/widgets/eq/ControlPoint.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/Palette.h"

namespace ostrel
{
namespace
{
constexpr int handleSize = 24;
constexpr int labelDistance = 10;

constexpr float qPerPixel = 0.01f;
constexpr float qPerWheelUnit = 1.0f;
constexpr float octavesPerKeyPress = 1.0f / 12.0f;
constexpr float decibelsPerKeyPress = 0.5f;
} // namespace

ControlPoint::ControlPoint(FrequencyResponseGraph& graph, EQBandParams& editedBand, const juce::String& bandName,
                           float highestQ)
    : parentGraph(graph), band(editedBand), maxQ(highestQ), infoTip(editedBand, *this, bandName)
{
    setTitle(bandName);
    setWantsKeyboardFocus(true);
    setSize(handleSize, handleSize);

    styleLabel(label, Fonts::regular(), Palette::text, juce::Justification::centred);
    label.setText(bandName, juce::dontSendNotification);
    label.setSize(30, 16);

    infoTip.onCommit = [this] { bandWasEdited(); };

    graph.addAndMakeVisible(*this);
    graph.addAndMakeVisible(label);
    graph.addChildComponent(infoTip);
}

void ControlPoint::setQ(float q)
{
    band.Q = juce::jlimit(BandLimits::minQ, maxQ, q);
    bandWasEdited();
}

void ControlPoint::updatePosition()
{
    // A stored band may lie outside the graph; its handle waits at the edge.
    const auto& axes = parentGraph.getCurve().axes;
    const auto area = parentGraph.getLocalBounds().toFloat();
    const juce::Point position(axes.getX(std::log10(std::max(band.frequency, 1.0f)), area), axes.getY(band.gain, area));
    const auto centre = area.getConstrainedPoint(position).roundToInt();
    setCentrePosition(centre);

    const auto hasRoomAbove = centre.y - label.getHeight() - labelDistance >= 0;
    label.setCentrePosition(centre.translated(0, hasRoomAbove ? -labelDistance : labelDistance));
    label.setBounds(label.getBounds().constrainedWithin(parentGraph.getLocalBounds().getUnion(label.getLocalBounds())));

    if (infoTip.isVisible())
        infoTip.show(false);
}

void ControlPoint::setEnabledLook(bool shouldLookEnabled)
{
    looksEnabled = shouldLookEnabled;
    infoTip.setEnabledLook(shouldLookEnabled);
    repaint();
}

void ControlPoint::paint(juce::Graphics& g)
{
    const auto disc = getLocalBounds().reduced(8).toFloat();
    g.setColour(juce::Colour(0xff202020));
    g.fillEllipse(disc);

    g.setColour(band.on && looksEnabled ? Palette::accent : Palette::divider);
    if (band.on && gesture != Gesture::none)
        g.fillEllipse(disc);
    else
        g.drawEllipse(disc, 1.5f);
}

void ControlPoint::moveTo(juce::Point<float> centre)
{
    const auto& axes = parentGraph.getCurve().axes;
    const auto area = parentGraph.getLocalBounds().toFloat();
    centre = area.getConstrainedPoint(centre);

    band.frequency = static_cast<float>(axes.getFrequency(centre.x, area));
    band.gain = static_cast<float>(axes.getLevel(centre.y, area));
    bandWasEdited();
}

void ControlPoint::bandWasEdited()
{
    updatePosition();
    infoTip.show(true);
    onValueChanged();
}

void ControlPoint::mouseEnter(const juce::MouseEvent&)
{
    holdTip(true);
}

void ControlPoint::mouseExit(const juce::MouseEvent&)
{
    holdTip(false);
}

void ControlPoint::focusGained(FocusChangeType cause)
{
    if (cause == focusChangedByTabKey)
        holdTip(true);
}

void ControlPoint::focusLost(FocusChangeType)
{
    infoTip.setKeepVisible(isMouseOver());
}

void ControlPoint::holdTip(bool shouldStay)
{
    infoTip.show(true);
    infoTip.setKeepVisible(shouldStay);

    if (shouldStay)
        onHover();
}

void ControlPoint::beginGesture(const juce::MouseEvent& event)
{
    gesture = event.mods.isCtrlDown() ? Gesture::adjustingQ : Gesture::moving;
    mouseAtGestureStart = event.getEventRelativeTo(&parentGraph).position;
    centreAtGestureStart = getBounds().getCentre().toFloat();
    qAtGestureStart = band.Q;
    repaint();
}

void ControlPoint::mouseDown(const juce::MouseEvent& event)
{
    infoTip.show(true);
    infoTip.releaseFields();
    beginGesture(event);

    if (gesture == Gesture::moving)
        onValueChanged();
}

void ControlPoint::mouseDrag(const juce::MouseEvent& event)
{
    // Pressing or releasing Ctrl starts the other gesture from where things are, so that nothing jumps.
    if (event.mods.isCtrlDown() != (gesture == Gesture::adjustingQ))
        return beginGesture(event);

    const auto distance =
        (event.getEventRelativeTo(&parentGraph).position - mouseAtGestureStart).roundToInt().toFloat();
    if (gesture == Gesture::adjustingQ)
        setQ(qAtGestureStart - distance.y * qPerPixel);
    else
        moveTo(centreAtGestureStart + distance);
}

void ControlPoint::mouseUp(const juce::MouseEvent&)
{
    gesture = Gesture::none;
    repaint();
}

void ControlPoint::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (event.mods.isAnyModifierKeyDown())
        return;

    band.gain = 0.0f;
    setQ(1.0f);
}

void ControlPoint::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (event.mods.isAnyModifierKeyDown())
        return;

    infoTip.releaseFields();
    setQ(band.Q + qPerWheelUnit * (wheel.isReversed ? -wheel.deltaY : wheel.deltaY));
}

bool ControlPoint::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        infoTip.startTyping();
        return true;
    }

    const juce::Point<int> direction((key == juce::KeyPress::rightKey) - (key == juce::KeyPress::leftKey),
                                     (key == juce::KeyPress::downKey) - (key == juce::KeyPress::upKey));
    if (direction.isOrigin())
        return false;

    // From the band's values rather than the handle's pixel, so that the other value stays as it is.
    band.frequency = juce::jlimit(BandLimits::minFrequency, BandLimits::maxFrequency,
                                  band.frequency * std::exp2(static_cast<float>(direction.x) * octavesPerKeyPress));
    band.gain = juce::jlimit(-BandLimits::maxGain, BandLimits::maxGain,
                             band.gain - static_cast<float>(direction.y) * decibelsPerKeyPress);
    bandWasEdited();
    return true;
}

} // namespace ostrel
