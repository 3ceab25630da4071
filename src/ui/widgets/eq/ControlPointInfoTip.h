#pragma once

#include "dsp/eq/EQBandParams.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** The values that the user can give a band. */
namespace BandLimits
{
inline constexpr float minFrequency = 20.0f, maxFrequency = 20000.0f;
inline constexpr float maxGain = 20.0f;
inline constexpr float minQ = 0.1f, maxPeakQ = 10.0f, maxShelfQ = 2.0f;
} // namespace BandLimits

/** The box beside a band's handle that shows its frequency, gain and Q and lets the user type them. It goes away two
    seconds after the mouse and the keyboard have left it. Message thread. */
class ControlPointInfoTip : public juce::Component, private juce::Timer
{
public:
    /** The band and its handle, a sibling of the tip, outlive it. */
    ControlPointInfoTip(EQBandParams& shownBand, juce::Component& bandHandle, const juce::String& bandName);

    /** Shows the band's values beside the handle, on the side where there is room. */
    void show(bool restartTimer);
    void hide();

    /** While set, the tip outstays its timer. */
    void setKeepVisible(bool shouldStay) noexcept { keepVisible = shouldStay; }
    void setEnabledLook(bool shouldLookEnabled);

    /** Puts the keyboard focus into the first field. */
    void startTyping();

    /** Takes the focus and the selection from the fields without applying what was typed. The focus goes back to the
        handle, so that the arrow keys move the band again and Escape still reaches the equaliser. */
    void releaseFields();

    /** Called after Return has put the typed values, within their limits, into the band. */
    std::function<void()> onCommit;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseEnter(const juce::MouseEvent& event) override;

private:
    void setUpField(juce::TextEditor& field, const juce::String& title);
    void updateText();
    void commitFields();
    void timerCallback() override;

    EQBandParams& band;
    juce::Component& handle;
    juce::TextEditor frequencyField, gainField, qField;
    bool keepVisible = false;
    bool looksEnabled = true;
};

} // namespace ostrel
