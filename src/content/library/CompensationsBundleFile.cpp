/*
 * Joins a JSON description and a binary data file into one map of entries by ID. The description
 * is parsed first, because an entry in the data file carries only its ID and samples, and the rest
 * is looked up by that ID. Structural damage discards the whole result, while an entry that is
 * unlisted or unplayable is dropped alone. The reading helpers share one stream and depend on its
 * position, so they must run in the order of the file's layout.
 */
#include "content/library/CompensationsBundleFile.h"

#include "constants/FileNames.h"
#include "content/files/DescriptionFiles.h"
#include "dsp/headphones/ConvolutionDSPBase.h"
#include "storage/Locations.h"
#include "storage/MessageLog.h"

#include <iostream>

namespace ostrel
{
namespace
{
using Compensations = ItemsById<HeadphoneCompensationData>;

constexpr std::string_view signature = "compensations";
constexpr int offsetOfCount = 17;
constexpr int offsetOfEntries = 64;
constexpr juce::uint32 markerAfter44100 = 0x7777;
constexpr juce::uint32 markerAfter48000 = 0x9999;
constexpr juce::uint32 closingMarker = 0xffff;
constexpr int readBufferSize = 1 << 16;

/** 0 past the end, which is neither a marker nor a channel count: that is how a file cut short fails. */
juce::uint32 readWord(juce::InputStream& stream)
{
    return static_cast<juce::uint32>(stream.readInt());
}

bool readSignature(juce::InputStream& stream)
{
    std::array<char, signature.size()> text{};
    stream.read(text.data(), static_cast<int>(text.size()));
    return std::ranges::equal(text, signature);
}

bool readResponse(juce::InputStream& stream, juce::uint32 marker, juce::AudioBuffer<float>& response)
{
    // The samples are copied from the file straight into floats, which is right only on a host
    // with the file's own byte order.
    static_assert(std::endian::native == std::endian::little);

    readWord(stream);
    const auto numChannels = readWord(stream);
    const auto numBytes = stream.readInt();

    // The length is compared with what is left of the file before the buffer is sized, so a
    // damaged length cannot ask for more memory than the file has bytes.
    if (numChannels != 1 || numBytes < 0 || numBytes > stream.getNumBytesRemaining())
        return false;

    constexpr int sampleSize = sizeof(float);
    // Rounds down: of 10 bytes, 8 are read as two samples, and the marker is then read from 2
    // bytes too early, where it will hardly match.
    response.setSize(1, numBytes / sampleSize);
    stream.read(response.getWritePointer(0), response.getNumSamples() * sampleSize);

    return readWord(stream) == marker && readWord(stream) == closingMarker;
}

std::optional<Compensations> readEntries(const juce::File& file, const HeadphoneCompensationBundleDescription& bundle)
{
    juce::FileInputStream fileStream(file);

    if (fileStream.failedToOpen())
        return std::nullopt;

    juce::BufferedInputStream stream(fileStream, readBufferSize);

    if (!readSignature(stream))
    {
        std::cerr << "Invalid file header!\n";
        return std::nullopt;
    }

    if (stream.getTotalLength() < offsetOfEntries)
        return std::nullopt;

    // The signature ends at byte 13, so the count at 17 has to be sought, as do the entries after
    // it.
    stream.setPosition(offsetOfCount);
    auto count = readWord(stream);
    stream.setPosition(offsetOfEntries);
    Compensations compensations;

    // A count that is too high ends in a refusal, not a long loop: past the end the channel count
    // reads as 0 and readResponse() fails.
    for (; count > 0; --count)
    {
        const auto listed = bundle.compensations.find(readWord(stream));
        const auto responses = std::make_shared<HeadphoneResponses>();

        if (!readResponse(stream, markerAfter44100, responses->at44100)
            || !readResponse(stream, markerAfter48000, responses->at48000))
            return std::nullopt;

        // Tested only after both responses have been read, since the stream must move past an
        // unlisted entry to reach the next one.
        if (listed == bundle.compensations.end())
            continue;

        const auto& [id, description] = *listed;

        if (ConvolutionDSPBase::isPlayable(responses->at44100) && ConvolutionDSPBase::isPlayable(responses->at48000))
            compensations[id] =
                std::make_shared<HeadphoneCompensationData>(HeadphoneCompensationData{description, responses});
        else
            appendLogMessage("Validation failed for " + description.Name + " in " + file.getFullPathName());
    }

    return compensations;
}
} // namespace

std::optional<Compensations> readCompensationsBundle(const juce::File& folder)
{
    const auto descriptionFile = getChildOrNothing(folder, ContentFolderAndFileNames::compensationsBundle);
    const auto dataFile = getChildOrNothing(folder, ContentFolderAndFileNames::compensationsData);

    if (!descriptionFile.existsAsFile() || !dataFile.existsAsFile())
        return std::nullopt;

    const auto value = readJsonFile(descriptionFile);
    auto compensations =
        value ? readEntries(dataFile, HeadphoneCompensationBundleDescription::fromVar(*value)) : std::nullopt;

    // Without a value the description did not parse and the data file was never opened, so the
    // message names the description.
    if (!compensations)
        appendLogMessage("Could not parse " + (value ? dataFile : descriptionFile).getFullPathName());

    return compensations;
}
} // namespace ostrel
