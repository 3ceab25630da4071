/*
 * Turns sets of filter taps into binary blocks, one kind for the encoder and one for the decoder.
 * Both writers check their sizes first, then write a header of fixed length, then append the
 * spectra of the filters piece by piece. The nesting of the writers' loops is the order of the
 * spectra in the block. Sealing comes last, because the length and the checksum depend on all that
 * was written before. Input that does not fit throws std::invalid_argument.
 */
#include "tools/blocks/BlockWriter.h"

#include "dsp/render/RenderBlock.h"
#include "dsp/spectral/RealFFT.h"

#include <stdexcept>

namespace ostrel::tools
{

namespace
{

using Dimensions = RenderBlock::Dimensions;
using FilterSets = std::vector<std::vector<Taps>>;

// The prefix is three bytes of tag, one of version, four of length and four of checksum. The
// payload after it begins with the rest of the header, and the spectra start at byte 256.
constexpr int payloadStart = 12;
constexpr int spectraStart = 256;
constexpr int maxChannels = 2;

void require(bool condition, const char* limit)
{
    if (!condition)
        throw std::invalid_argument(limit);
}

int countOf(const auto& container)
{
    return static_cast<int>(container.size());
}

/** The sizes of one or two sets of spherical-harmonic filters. */
Dimensions measure(const FilterSets& sets, int frameSize, int maxTaps)
{
    require(!sets.empty() && countOf(sets) <= maxChannels, "A block holds one or two sets of filters");

    const Dimensions sizes{.frameSize = frameSize, .shChannelCount = countOf(sets.front())};
    // The count must be a square: 9 gives 3 bands and passes, while 8 also rounds to 3 but fails,
    // as 3 * 3 is not 8. An empty set gives 0 and is refused.
    const auto bands = juce::roundToInt(std::sqrt(sizes.shChannelCount));
    require(bands > 0 && bands * bands == sizes.shChannelCount, "A set holds whole orders of filters");
    require(frameSize > 0 && juce::isPowerOfTwo(sizes.getEarlyTransformSize()), "The frame size fits no transform");

    for (const auto& set : sets)
    {
        require(countOf(set) == sizes.shChannelCount, "Both sets have the same order");
        // Taps beyond this limit would fall outside the pieces that the writers cut, and would be
        // lost.
        require(std::ranges::all_of(set, [&](const Taps& taps) { return countOf(taps) <= maxTaps; }),
                "A filter is too long");
    }

    return sizes;
}

/** Builds the image of a tagged block. */
class Image
{
public:
    /** `ownFields` are those that follow the fields which both tags share. */
    Image(const char* tag, int sampleRate, const Dimensions& sizes, std::initializer_list<int> ownFields)
    {
        constexpr int version = 1, nominalLateTransformSize = 4096, filler = 0x7F, setLater = 0;
        constexpr char freeText[] = "meta";

        stream.write(tag, 3);
        stream.writeByte(version);

        // The first two integers land at bytes 4 and 8, where sealBlock later puts the length and
        // the checksum. The twelve fields end at byte 52.
        for (const auto field : {setLater, setLater, spectraStart - payloadStart, version, sizes.frameSize,
                                 sizes.getEarlyTransformSize(), nominalLateTransformSize, Dimensions::decoderRoom,
                                 version, sampleRate, sizes.shChannelCount, sizes.getEarlyBinCount()})
            stream.writeInt(field);

        for (const auto field : ownFields)
            stream.writeInt(field);

        stream.write(freeText, sizeof(freeText));
        // Fills up to the spectra. For an encoder, seven own fields end at byte 80 and the text
        // with its closing zero at 85, so 171 filler bytes follow. Further fields must leave the
        // header within 256 bytes.
        stream.writeRepeatedByte(filler, spectraStart - stream.getDataSize());
    }

    /** Appends the spectrum of piece `index` of a filter that is cut into pieces of `pieceLength` taps. */
    void addSpectrum(RealFFT& fft, const Taps& filter, int index, int pieceLength)
    {
        // With 1200 taps and pieces of 512, piece 2 holds taps 1024 to 1199, and piece 3 is empty
        // because both ends are clamped to 1200. Resizing then pads the piece with zeros to the
        // transform's size.
        const auto start = std::min(index * pieceLength, countOf(filter));
        const auto end = std::min(start + pieceLength, countOf(filter));

        Taps piece(filter.begin() + start, filter.begin() + end);
        piece.resize(fft.getSize());

        std::vector<std::complex<float>> spectrum(fft.getBinCount());

        // The transform of silence holds negative zeros, and only plain ones mark a block as silent.
        if (std::ranges::any_of(piece, [](float tap) { return tap != 0.0f; }))
            fft.forward(piece.data(), spectrum.data());

        stream.write(spectrum.data(), spectrum.size() * sizeof(spectrum[0]));
    }

    juce::MemoryBlock finish() const
    {
        // Seals a copy, so the stream itself keeps zeros in the two reserved fields.
        auto block = stream.getMemoryBlock();
        sealBlock(block);
        return block;
    }

private:
    juce::MemoryOutputStream stream;
};

} // namespace

juce::MemoryBlock writeEncoderBlock(const EncoderFilters& filters)
{
    // The early partitions together span one hop, 1024 taps for 4 partitions of 256. That is the
    // longest early filter allowed, and also the length of each late piece.
    const auto hop = filters.earlyPartitionCount * filters.frameSize;
    auto sizes = measure(filters.early, filters.frameSize, hop);
    sizes.earlyPartitionCount = filters.earlyPartitionCount;
    require(sizes.earlyPartitionCount > 0, "An encoder has early partitions");
    require(countOf(filters.late) <= maxChannels, "There are two ears");

    for (const auto& taps : filters.late)
        sizes.latePartitionCount = std::max(sizes.latePartitionCount, (countOf(taps) + hop - 1) / hop);

    require(sizes.earlyPartitionCount > 1 || sizes.latePartitionCount <= 1, "Late partitions need two early ones");

    constexpr int unused = 0;
    Image image("ENC", filters.sampleRate, sizes,
                {sizes.earlyPartitionCount, countOf(filters.early), unused, sizes.getLateBinCount(),
                 sizes.latePartitionCount, unused, countOf(filters.late)});

    RealFFT earlyFft(sizes.getEarlyTransformSize()), lateFft(sizes.getLateTransformSize());

    // Early spectra are ordered by input, then partition, then channel.
    for (const auto& input : filters.early)
        for (int partition = 0; partition < sizes.earlyPartitionCount; ++partition)
            for (const auto& taps : input)
                image.addSpectrum(earlyFft, taps, partition, sizes.frameSize);

    // Late spectra are ordered by partition first and by ear within it.
    for (int partition = 0; partition < sizes.latePartitionCount; ++partition)
        for (const auto& taps : filters.late)
            image.addSpectrum(lateFft, taps, partition, hop);

    return image.finish();
}

juce::MemoryBlock writeDecoderBlock(const DecoderFilters& filters)
{
    const auto sizes = measure(filters.ears, filters.frameSize, Dimensions::decoderRoom);
    Image image("DEC", filters.sampleRate, sizes, {countOf(filters.ears)});
    RealFFT fft(sizes.getEarlyTransformSize());

    // One piece per filter is enough, since measure has refused filters longer than decoderRoom.
    for (const auto& ear : filters.ears)
        for (const auto& taps : ear)
            image.addSpectrum(fft, taps, 0, Dimensions::decoderRoom);

    return image.finish();
}

void sealBlock(juce::MemoryBlock& block)
{
    constexpr int lengthOffset = 4;
    require(block.getSize() >= payloadStart, "A block has a prefix of 12 bytes");

    // Only the bytes from 12 on are counted and checked, so writing the two results does not
    // change what they describe. A block can therefore be sealed again after its payload is
    // altered. A header of 256 bytes without spectra has the length 244.
    const auto length = block.getSize() - payloadStart;
    const std::uint32_t lengthAndCrc[] = {static_cast<std::uint32_t>(length),
                                          RenderBlock::computeCRC(block.begin() + payloadStart, length)};
    block.copyFrom(lengthAndCrc, lengthOffset, sizeof(lengthAndCrc));
}

} // namespace ostrel::tools
