#pragma once

#include "ui/widgets/eq/ControlPointInfoTip.h"
#include "ui/widgets/eq/FrequencyResponseGraph.h"

namespace ostrel
{

/** The handle of one band on a graph, with its name label and its tip. Message thread.

    | gesture                 | does                                  |
    |-------------------------|---------------------------------------|
    | drag, or the arrow keys | sets the frequency and the gain       |
    | Ctrl-drag, or the wheel | sets the Q                            |
    | double click            | sets the gain to 0 dB and the Q to 1  |
    | Return                  | moves the keyboard focus into the tip |
*/
class ControlPoint : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Adds the handle, its label and its tip to `graph`. The graph and the band outlive the handle. */
    ControlPoint(FrequencyResponseGraph& graph, EQBandParams& editedBand, const juce::String& bandName, float highestQ);

    /** Limits the Q, sets it and reports the change. */
    void setQ(float q);

    /** Moves the handle, its label and its tip to the band's values. */
    void updatePosition();
    void setEnabledLook(bool shouldLookEnabled);

    ControlPointInfoTip& getInfoTip() noexcept { return infoTip; }

    /** The graph sets both. */
    std::function<void()> onValueChanged, onHover;

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

private:
    enum class Gesture
    {
        none,
        moving,
        adjustingQ
    };

    void holdTip(bool shouldStay);
    void beginGesture(const juce::MouseEvent& event);
    void moveTo(juce::Point<float> centre);
    void bandWasEdited();

    FrequencyResponseGraph& parentGraph;
    EQBandParams& band;
    const float maxQ;
    juce::Label label;
    ControlPointInfoTip infoTip;

    Gesture gesture = Gesture::none;
    juce::Point<float> mouseAtGestureStart, centreAtGestureStart;
    float qAtGestureStart = 1.0f;
    bool looksEnabled = true;
};

} // namespace ostrel
