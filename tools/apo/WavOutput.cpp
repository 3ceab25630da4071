/*
 * Writes frames into a hidden draft beside the target and moves it into place in finish(), the
 * last call to make. An object destroyed earlier leaves the target alone, and its temporary file
 * goes with it.
 */
#include "tools/apo/WavOutput.h"

#include "platform/Files.h"
#include "storage/Locations.h"

namespace ostrel::tools
{
WavOutput::WavOutput(const juce::File& target, int sampleRate) : draft(target, juce::TemporaryFile::useHiddenFile)
{
    // Renaming the draft would put a plain file in the place of a device or a pipe.
    if (target.exists() && !std::filesystem::is_regular_file(toPath(target)))
        fail();

    auto draftStream = draft.getFile().createOutputStream();

    if (draftStream != nullptr)
        writer.reset(juce::WavAudioFormat().createWriterFor(draftStream.get(), sampleRate, 2, 32, {}, 0));

    if (writer == nullptr)
        fail();

    // The writer owns the stream only once it has been created, so ownership is let go here and
    // not before.
    stream = draftStream.release();
}

void WavOutput::write(std::span<const Frame> frames)
{
    juce::AudioBuffer<float> buffer(2, static_cast<int>(frames.size()));

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        buffer.setSample(0, i, frames[i].left);
        buffer.setSample(1, i, frames[i].right);
    }

    if (!writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples()))
        fail();
}

void WavOutput::finish()
{
    // Taken first, because resetting the writer deletes the stream. That also flushes it, so bytes
    // that the disk did not take show up as a smaller file.
    const auto expectedSize = stream->getPosition();
    writer.reset();

    if (draft.getFile().getSize() != expectedSize
        || !platform::replaceFile(toPath(draft.getFile()), toPath(draft.getTargetFile())))
        fail();
}

void WavOutput::fail() const
{
    throw Failure(draft.getTargetFile().getFullPathName().toStdString() + " cannot be written.");
}
} // namespace ostrel::tools
