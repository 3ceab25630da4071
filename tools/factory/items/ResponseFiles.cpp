/*
 * Makes filter responses of a set loudness from curves and packs them, either as a mono 32-bit WAV
 * file or as one binary file holding all compensations at both rates.
 */
#include "tools/factory/items/ResponseFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace ostrel::tools
{

Signal makeResponse(const Curve& curve, double pinkLevelDb, int sampleRate)
{
    constexpr size_t numTaps = 2048;
    const auto filter = makeMinimumPhaseFilter(curve, sampleRate, numTaps);
    PowerSpectrum power(8 * numTaps, sampleRate);
    power.add(filter);

    // Measures the filter first, then scales it to the target: one that measures -2.0 dB with a
    // target of -5.3 dB is turned down by 3.3 dB.
    Signal response(numTaps);
    addTo(response, filter, decibelsToGain(pinkLevelDb - power.getPinkLevel()));
    return response;
}

juce::MemoryBlock makeWavFile(const Signal& response, int sampleRate)
{
    const std::vector<float> samples(response.begin(), response.end());
    const auto* channel = samples.data();

    juce::MemoryBlock file;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        juce::WavAudioFormat().createWriterFor(new juce::MemoryOutputStream(file, false), sampleRate, 1, 32, {}, 0));
    writer->writeFromFloatArrays(&channel, 1, static_cast<int>(samples.size()));
    // Destroying the writer completes the WAV header and flushes its stream into the block, so
    // this must precede the return.
    writer.reset();
    return file;
}

juce::MemoryBlock makeBundleFile(const std::vector<BundleEntry>& entries)
{
    constexpr size_t headerSize = 64;
    constexpr int formatVersion = 1, numChannels = 1, endOfFirst = 0x7777, endOfSecond = 0x9999, marker = 0xffff;

    juce::MemoryOutputStream stream;
    const auto writeWords = [&](std::initializer_list<int> words)
    {
        for (const auto word : words)
            stream.writeInt(word);
    };
    const auto writeResponse = [&](const Signal& response, int rate, int end)
    {
        writeWords({rate, numChannels, static_cast<int>(response.size() * sizeof(float))});
        for (const auto sample : response)
            stream.writeFloat(static_cast<float>(sample));
        writeWords({end, marker});
    };

    stream << "compensations";
    writeWords({formatVersion, static_cast<int>(entries.size())});
    // The 13 letters and two 4-byte words take 21 bytes, so 43 zeros fill the header.
    stream.writeRepeatedByte(0, headerSize - stream.getDataSize());
    for (const auto& entry : entries)
    {
        // With 2048 taps each response takes 12 + 8192 + 8 bytes, so an entry is 16428 bytes with
        // its id.
        writeWords({entry.id});
        writeResponse(entry.at44100, contentRates[0], endOfFirst);
        writeResponse(entry.at48000, contentRates[1], endOfSecond);
    }
    return stream.getMemoryBlock();
}

} // namespace ostrel::tools
