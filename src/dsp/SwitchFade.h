#pragma once

#include <juce_dsp/juce_dsp.h>

namespace ostrel
{

/** The level of a stage that changes its source through silence: 100 ms out, the switch, 100 ms in, in straight lines.

    A fade-out turns round as soon as its source is wanted again, whereas the fade-in of a new source runs to its end.
    Audio thread, or while the audio is stopped.
*/
class SwitchFade
{
public:
    enum class Start
    {
        silent,
        atFullLevel
    };

    explicit SwitchFade(Start start, double sampleRate = 48000.0) noexcept;

    /** Whether the source may be switched now. */
    bool isSilent() const noexcept { return level == 0 && !fadingIn; }

    bool isAtFullLevel() const noexcept { return level == length; }

    /** The owner has switched to a new source, in silence. */
    void startFadeIn() noexcept { fadingIn = true; }

    /** Fades a block of the current source, towards silence unless that source is still wanted. */
    void process(juce::dsp::AudioBlock<float> block, bool sourceIsWanted) noexcept;

private:
    int length;

    /** In steps of one sample, from 0 to `length`. */
    int level;

    bool fadingIn = false;
};

} // namespace ostrel
