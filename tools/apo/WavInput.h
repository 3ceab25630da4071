#pragma once

#include "tools/apo/Stream.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace ostrel::tools
{
/** A mono or stereo WAV file, read from front to back. Mono plays from both sides. */
class WavInput
{
public:
    /** Throws for a file that is missing, holds no audio or has more than two channels. */
    explicit WavInput(const juce::File& fileToRead);

    int getSampleRate() const { return static_cast<int>(reader->sampleRate); }

    /** The frames that the file really holds, if it is cut short or was written to a pipe and claims more. */
    juce::int64 getLength() const { return length; }

    /** As a Source. */
    std::optional<size_t> read(std::span<Frame> frames);

    /** Makes `read` go on with silence after the file's end. */
    void appendSilence(juce::int64 numFrames) { silence += numFrames; }

private:
    std::string describe(const std::string& problem) const;

    juce::File file;
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 length = 0, silence = 0, position = 0;
};
} // namespace ostrel::tools
