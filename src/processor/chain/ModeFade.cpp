/*
 * Fades out for a new mode, adopts it once silent and fades back in.
 */
#include "processor/chain/ModeFade.h"

namespace ostrel
{

void ModeFade::prepare(double sampleRate) noexcept
{
    fade = SwitchFade(SwitchFade::Start::atFullLevel, sampleRate);
}

void ModeFade::process(juce::dsp::AudioBlock<float> block, ProcessingMode requestedMode) noexcept
{
    fade.process(block, requestedMode == currentMode);

    // Switching after the fade leaves the block just rendered to its own mode.
    if (fade.isSilent() && requestedMode != currentMode)
    {
        currentMode = requestedMode;
        fade.startFadeIn();
    }
}

} // namespace ostrel
