/*
 * Loads an audio file into memory, checking it in stages so that a damaged one is turned away
 * before its stated sizes lead to a large allocation. The chunk lengths are checked against the
 * file first, then the header of the opened reader, and finally the decoded samples. The caller's
 * buffer is filled only after all three have passed.
 */
#include "dsp/headphones/ConvolutionDSPBase.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace ostrel
{
namespace
{
/** 22 s at 48 kHz; a headphone's response is over in a fraction of a second. */
constexpr juce::int64 maxResponseLength = 1 << 20;

/** +120 dB: far above any filter, and low enough that convolving with it stays finite. */
constexpr float maxSampleMagnitude = 1.0e6f;

/** The readers believe a chunk's stated length: they allocate by it, and pad a cut file with silence. */
bool chunksFitInFile(juce::InputStream& file)
{
    constexpr juce::int64 chunkHeaderSize = 8, fileHeaderSize = 12;
    const auto isBigEndian = file.readInt() == static_cast<int>(juce::ByteOrder::littleEndianInt("FORM"));
    // Lengths are unsigned 32-bit values. Widened to 64 bits, those from 2^31 up stay positive and
    // the sums below cannot overflow.
    const auto readLength = [&]
    { return juce::int64{static_cast<juce::uint32>(isBigEndian ? file.readIntBigEndian() : file.readInt())}; };

    const auto end = std::min(chunkHeaderSize + readLength(), file.getTotalLength());

    // `position` is at a chunk's id, with the length 4 bytes on. A chunk at 12 with 16 bytes of
    // content leads to 36. Each pass moves on by at least 8 bytes, so the loop ends.
    for (auto position = fileHeaderSize; position + chunkHeaderSize <= end;)
    {
        file.setPosition(position + 4);
        const auto length = readLength();
        position += chunkHeaderSize + length;

        if (position > file.getTotalLength())
            return false;

        // Chunks of odd length are followed by a padding byte. It is added after the check, so a
        // file may end without the last one.
        position += length % 2;
    }

    return true;
}

bool hasPlausibleHeader(const juce::AudioFormatReader& reader, juce::int64 fileSize)
{
    // 24-bit stereo takes 6 bytes per frame, so a file of 600000 bytes can claim at most 100000
    // frames. A frame size of 0 is ruled out before the division.
    const auto bytesPerFrame = juce::int64{reader.numChannels} * (reader.bitsPerSample / 8);
    return reader.bitsPerSample % 8 == 0 && bytesPerFrame > 0 && bytesPerFrame <= fileSize
           && juce::isPositiveAndNotGreaterThan(reader.lengthInSamples,
                                                std::min(maxResponseLength, fileSize / bytesPerFrame));
}
} // namespace

bool ConvolutionDSPBase::isPlayable(const juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumSamples() > maxResponseLength)
        return false;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer(channel);

        // Written as `<=` so that NaN, which fails every comparison, is rejected along with
        // infinity.
        if (!std::all_of(samples, samples + buffer.getNumSamples(),
                         [](float sample) { return std::abs(sample) <= maxSampleMagnitude; }))
            return false;
    }

    return true;
}

bool ConvolutionDSPBase::readAudioFile(const juce::File& file, juce::AudioBuffer<float>& buffer)
{
    // Cleared first, so that every failure below leaves it empty.
    buffer = {};
    auto stream = file.createInputStream();

    // The chunk check has moved the stream, and the reader has to start at the beginning.
    if (stream == nullptr || !chunksFitInFile(*stream) || !stream->setPosition(0))
        return false;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(std::move(stream)));

    if (reader == nullptr || !hasPlausibleHeader(*reader, file.getSize()))
        return false;

    juce::AudioBuffer<float> samples(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));

    if (!reader->read(samples.getArrayOfWritePointers(), samples.getNumChannels(), 0, samples.getNumSamples())
        || !isPlayable(samples))
        return false;

    buffer = std::move(samples);
    return true;
}
} // namespace ostrel
