#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace ostrel
{

/** One way of playing a space: a loudspeaker set-up with its render files. */
struct PlaybackSystemDescription
{
    juce::int64 ID = 0;
    juce::String Name;
    juce::String ImageName;       ///< A file name as read; the picture's key once the space is validated.
    juce::String BinFileBaseName; ///< What the names of the render files begin with.
    float T60 = 0.0f;
    float T60target_perc = 0.0f;
    float DIFgain_dB = 0.0f;
    std::array<float, 6> LoudnessModel_params{}; ///< All 0 unless the file gives exactly six.
    juce::File folder;

    static PlaybackSystemDescription fromVar(const juce::var& value);
};

} // namespace ostrel
