/*
 * Opens a WAV file through JUCE and hands it out as stereo frames, followed by as much silence as
 * was appended. The constructor settles how many frames can really be read, and each read moves
 * one position through file and silence alike.
 */
#include "tools/apo/WavInput.h"

namespace ostrel::tools
{
namespace
{
juce::int64 countFramesInFile(juce::AudioFormatReader& reader)
{
    const auto bytesPerFrame = reader.numChannels * reader.bitsPerSample / 8;

    // A frame must be whole bytes for the division below; the constructor turns 0 into a Failure.
    if (reader.bitsPerSample % 8 != 0 || bytesPerFrame == 0)
        return 0;

    // Reading the first frame leaves the stream just behind it.
    juce::AudioBuffer<float> first(2, 1);
    reader.read(&first, 0, 1, 0, true, true);
    // The header's claim counts only as far as bytes are there to back it.
    return std::min(reader.lengthInSamples, 1 + reader.input->getNumBytesRemaining() / bytesPerFrame);
}
} // namespace

WavInput::WavInput(const juce::File& fileToRead) : file(fileToRead)
{
    auto stream = file.existsAsFile() ? file.createInputStream() : nullptr;

    if (stream == nullptr)
        throw Failure(describe(file.exists() ? "cannot be read" : "does not exist"));

    // The reader takes over the stream, and JUCE deletes it if opening fails.
    reader.reset(juce::WavAudioFormat().createReaderFor(stream.release(), true));

    if (reader != nullptr && reader->numChannels > 2)
        throw Failure(describe("has " + std::to_string(reader->numChannels) + " channels; only mono and stereo play"));

    length = reader != nullptr ? countFramesInFile(*reader) : 0;

    if (length <= 0)
        throw Failure(describe("holds no WAV audio of 8 to 32 bits"));
}

std::optional<size_t> WavInput::read(std::span<Frame> frames)
{
    const auto count = static_cast<int>(std::min<juce::int64>(std::ssize(frames), length + silence - position));

    if (count == 0)
        return std::nullopt;

    juce::AudioBuffer<float> buffer(2, count);
    buffer.clear();
    // With length 1000, silence 500, position 900 and room for 512, count is 512: 100 frames from
    // the file, then 412 that stay cleared. Past the end the clamp gives 0.
    const auto fromFile = static_cast<int>(std::clamp<juce::int64>(length - position, 0, count));

    if (!reader->read(&buffer, 0, fromFile, position, true, true))
        throw Failure(describe("cannot be read"));

    for (int i = 0; i < count; ++i)
        frames[i] = {buffer.getSample(0, i), buffer.getSample(1, i)};

    position += count;
    return count;
}

std::string WavInput::describe(const std::string& problem) const
{
    return file.getFullPathName().toStdString() + " " + problem + ".";
}
} // namespace ostrel::tools
