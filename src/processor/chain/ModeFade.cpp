#include "processor/chain/ModeFade.h"

#include <algorithm>

namespace ostrel
{

void ModeFade::prepare(double sampleRate) noexcept
{
    fadeLength = static_cast<int>(fadeSeconds * sampleRate);
    level = fadeLength;
    fadingInNewMode = false;
}

void ModeFade::process(juce::dsp::AudioBlock<float> block, ProcessingMode requestedMode) noexcept
{
    if (restsAt(requestedMode))
        return;

    const auto fadingOut = requestedMode != currentMode && !fadingInNewMode;
    const auto step = fadingOut ? -1 : 1;
    const auto length = static_cast<int>(block.getNumSamples());
    const auto levelAfter = [&](int samples) { return std::clamp(level + step * samples, 0, fadeLength); };

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer(channel);

        for (int i = 0; i < length; ++i)
            samples[i] *= static_cast<float>(levelAfter(i + 1)) / static_cast<float>(fadeLength);
    }

    level = levelAfter(length);

    if (fadingOut && level == 0)
    {
        currentMode = requestedMode;
        fadingInNewMode = true;
    }
    else if (level == fadeLength)
    {
        fadingInNewMode = false;
    }
}

} // namespace ostrel
