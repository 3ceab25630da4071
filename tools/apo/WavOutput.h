#pragma once

#include "tools/apo/Stream.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace ostrel::tools
{
/** A stereo WAV file of 32-bit floats, which appears whole or not at all. Every failure throws. */
class WavOutput
{
public:
    WavOutput(const juce::File& target, int sampleRate);

    /** As a Sink. */
    void write(std::span<const Frame> frames);

    /** Puts the file in its place. Without this call the target stays as it was. */
    void finish();

private:
    [[noreturn]] void fail() const;

    juce::TemporaryFile draft;
    juce::FileOutputStream* stream = nullptr; ///< The writer's.
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace ostrel::tools
