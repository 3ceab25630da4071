#pragma once

#include "dsp/SwitchFade.h"

namespace ostrel
{

/** What the spatial stage does. The values are the content kinds that ask for it. */
enum class ProcessingMode
{
    none = 0,
    space = 1,
    headphoneEmulation = 3
};

/** Changes the processing mode through silence: 100 ms out at the old mode, then 100 ms in at the new one.
    Audio thread, or while the audio is stopped.
*/
class ModeFade
{
public:
    /** Keeps the mode, at full level. */
    void prepare(double sampleRate) noexcept;

    /** The mode in which the next block is to be rendered. */
    ProcessingMode getCurrentMode() const noexcept { return currentMode; }

    /** Fades a block that was rendered in the current mode, and switches after the block that reaches silence.
        A request that is withdrawn on the way out fades back; one made on the way in waits for full level.
    */
    void process(juce::dsp::AudioBlock<float> block, ProcessingMode requestedMode) noexcept;

    /** Whether that mode is playing at full level. */
    bool restsAt(ProcessingMode mode) const noexcept { return mode == currentMode && fade.isAtFullLevel(); }

private:
    ProcessingMode currentMode = ProcessingMode::space;
    SwitchFade fade{SwitchFade::Start::atFullLevel};
};

} // namespace ostrel
