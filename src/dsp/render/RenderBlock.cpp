/*
 * Turns the bytes of a render file into a RenderBlock and derives transform sizes from the frame
 * size and partition counts it declares. `fromBytes` checks length and CRC, then gives Parser just
 * the header and payload. Parser lays out tables as offsets into one array and copies the spectra
 * once their total is known to fit the image. The getters slice that array through `getRun`, and
 * `fitsRenderer` compares the block with a renderer's channel count. Counts stay in 64 bits until
 * they have been limited, so the order of the checks matters.
 */
#include "dsp/render/RenderBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace ostrel
{

namespace
{

static_assert(std::endian::native == std::endian::little, "Render files are read by copying their bytes");

using Bytes = std::span<const unsigned char>;
using Value = std::complex<float>;

/** Byte offsets of the 32-bit header fields. */
enum Field : std::size_t
{
    payloadLengthField = 4,
    crcField = 8,
    headerSizeField = 12,
    frameSizeField = 20,
    shChannelCountField = 44,
    binCountField = 48,
    // The same word as the early partition count: what offset 52 means depends on whether the
    // block is a decoder or an encoder.
    earCountField = 52,
    earlyPartitionCountField = 52,
    inputCountField = 56,
    lateBinCountField = 64,
    latePartitionCountField = 68,
    lateEarCountField = 76
};

// The payload length and the header size both count from here, not from the start of the file.
constexpr std::size_t payloadStart = 12;
constexpr std::size_t wordSize = sizeof(std::uint32_t);
constexpr std::uint64_t maxChannels = 2;

// A block without spectra can declare any sizes, and the renderer allocates by them. These are 2.7 s and 44 s at 48
// kHz.
constexpr std::uint64_t maxEarlyLength = 1 << 17;
constexpr std::uint64_t maxResponseLength = 1 << 21;

/** 160 dB. Below it, sums of products of an encoder's and a decoder's values stay far from overflowing. */
constexpr float maxMagnitude = 1.0e8f;

/** Bins per SH channel that an untagged decoder may fill whatever its frame size. */
constexpr int minDecoderBinCapacity = 257;

// Entry i is what eight single-bit steps make of the byte i, so `computeCRC` can take a whole byte
// per step. Built at compile time.
constexpr auto crcTable = []
{
    constexpr std::uint32_t reflectedPolynomial = 0xEDB88320;
    std::array<std::uint32_t, 256> table{};

    for (std::uint32_t i = 0; i < table.size(); ++i)
    {
        table[i] = i;

        for (int bit = 0; bit < 8; ++bit)
            table[i] = (table[i] >> 1) ^ ((table[i] & 1) != 0 ? reflectedPolynomial : 0);
    }

    return table;
}();

/** Zero for a field past the end. */
std::uint64_t readWord(Bytes bytes, std::size_t offset) noexcept
{
    std::uint32_t word = 0;

    if (offset + wordSize <= bytes.size())
        std::memcpy(&word, bytes.data() + offset, wordSize);

    // Widened to 64 bits, so that adding `payloadStart` to any stored length cannot wrap.
    return word;
}

/** The product of 32-bit counts, held at a value that no block reaches and that a few sums cannot overflow. */
std::uint64_t product(std::initializer_list<std::uint64_t> factors) noexcept
{
    // Both operands stay below 2^32, so each multiplication fits in 64 bits before it is capped.
    // 65536 * 65536 is held at 4294967295, and a later factor of zero still gives zero.
    constexpr std::uint64_t ceiling = 0xFFFFFFFF;
    std::uint64_t result = 1;

    for (const auto factor : factors)
        result = std::min(result * factor, ceiling);

    return result;
}

// A full set of SH channels up to order N has (N + 1)^2 members: 16 at order 3, 36 at order 5. The
// rounded root is squared again in integers, so 20 gives 4, then 16, and fails. Zero fails too.
bool isPerfectSquare(std::uint64_t value) noexcept
{
    const auto root = static_cast<std::uint64_t>(std::llround(std::sqrt(static_cast<double>(value))));
    return root > 0 && root * root == value;
}

bool startsWithSilence(Bytes bytes) noexcept
{
    constexpr std::size_t fewestBytes = 3, mostBytes = 512;
    const auto start = payloadStart + readWord(bytes, headerSizeField);

    // Also keeps the subtraction below from wrapping when the header claims to end past the image.
    if (start + fewestBytes > bytes.size())
        return false;

    const auto tested = bytes.subspan(start, std::min(bytes.size() - start, mostBytes));
    return std::ranges::all_of(tested, [](auto byte) { return byte == 0; });
}

} // namespace

/** Fills in a block from an image whose length and CRC have been checked. */
class RenderBlock::Parser
{
public:
    Parser(Bytes image, RenderBlock& result) : bytes(image), block(result) {}

    // The layout comes first because it sets `spectraStart` and `valueCount`, which the copy
    // relies on. After a failure the block may be half filled, and `fromBytes` drops it.
    bool parse()
    {
        if (!readLayout() || !copySpectra())
            return false;

        block.crc = static_cast<std::uint32_t>(word(crcField));
        block.silent = startsWithSilence(bytes);
        return true;
    }

private:
    bool readLayout()
    {
        constexpr unsigned char encoderKind = 1, decoderKind = 2, untaggedVersion = 1;
        // The image holds at least the 12 bytes before the payload, so the tag and the two bytes
        // tested below exist.
        const std::string_view tag(reinterpret_cast<const char*>(bytes.data()), 3);

        if (tag == "ENC")
            return readTaggedEncoder();

        if (tag == "DEC")
            return readTaggedDecoder();

        // Makes `fitsRenderer` compare run lengths later, which it skips for tagged blocks.
        block.tagged = false;

        if (bytes[1] != untaggedVersion)
            return false;

        return (bytes[0] == encoderKind && readUntaggedEncoder()) || (bytes[0] == decoderKind && readUntaggedDecoder());
    }

    bool readTaggedEncoder()
    {
        const auto inputs = word(inputCountField), lateEars = word(lateEarCountField);

        // The order counts: `readPartitionCounts` and `readTaggedHeader` rely on the frame size
        // that `readFrame` has accepted.
        if (!readFrame() || !readPartitionCounts() || !readTaggedHeader(lateEarCountField) || inputs > maxChannels
            || lateEars > maxChannels)
            return false;

        const auto lateBins = word(lateBinCountField);
        block.early = addTable(inputs, word(earlyPartitionCountField), getShValueCount());
        // Stored partition by partition with the ears inside, unlike the early table, whose rows
        // are inputs. `getLatePartition` swaps its arguments accordingly.
        block.late = addTable(word(latePartitionCountField), lateEars, lateBins);

        // Without late values the table is empty, so its stated bin count is not held against the
        // file.
        const auto hasLatePart = block.late.rows > 0 && lateEars > 0;
        return !hasLatePart || lateBins == toCount(block.dimensions.getLateBinCount());
    }

    bool readTaggedDecoder()
    {
        block.role = Role::decoder;
        // The table may be laid out before its sizes are checked, since nothing is allocated or
        // read by it until `copySpectra`.
        block.ears = addTable(1, word(earCountField), getShValueCount());
        return readFrame() && readTaggedHeader(earCountField) && word(earCountField) <= maxChannels;
    }

    // Needs the frame size from `readFrame`. The header must reach past the last field its kind
    // uses, or that field would be read out of the spectra. The bin count must match the frame:
    // 448 samples give a transform of 1024 and 513 bins.
    bool readTaggedHeader(Field lastField)
    {
        spectraStart = payloadStart + word(headerSizeField);

        return spectraStart >= lastField + wordSize && isPerfectSquare(word(shChannelCountField))
               && word(binCountField) == toCount(block.dimensions.getEarlyBinCount());
    }

    // The untagged layouts begin with the sizes of their tables. Their dimensions are nevertheless read from where the
    // tagged layouts keep them, in the midst of the spectra.

    bool readUntaggedEncoder()
    {
        const auto [rows, columns, earlyCount, lateBins, lateStride, lateCount] = readSizes<6>();

        if (!readFrame() || !readPartitionCounts())
            return false;

        block.early = addTable(maxChannels, earlyCount, product({rows, columns}));
        block.late = addTable(lateCount, lateStride, lateBins);

        const auto& sizes = block.dimensions;
        // A stride below two is accepted only if there are no late values at all.
        const auto holdsBothEars = lateStride >= maxChannels || product({lateCount, lateBins}) == 0;

        // The tables must end exactly at the last byte of the image. Counts may fall short of the
        // dimensions, because what is not stored counts as zero, but they may not exceed them.
        return getSpectraEnd() == bytes.size() && holdsBothEars && earlyCount <= toCount(sizes.earlyPartitionCount)
               && lateCount <= toCount(sizes.latePartitionCount) && lateBins <= toCount(sizes.getLateBinCount());
    }

    bool readUntaggedDecoder()
    {
        const auto [rows, columns] = readSizes<2>();
        block.role = Role::decoder;
        block.ears = addTable(1, maxChannels, product({rows, columns}));
        return getSpectraEnd() == bytes.size() && readFrame();
    }

    // Reads words packed directly behind `payloadStart` and puts the spectra right after them: at
    // byte 20 for two sizes, at byte 36 for six.
    template <std::size_t count>
    std::array<std::uint64_t, count> readSizes()
    {
        std::array<std::uint64_t, count> sizes{};

        for (std::size_t i = 0; i < count; ++i)
            sizes[i] = word(payloadStart + i * wordSize);

        spectraStart = payloadStart + count * wordSize;
        return sizes;
    }

    bool readFrame()
    {
        constexpr std::uint64_t largestInt = 0x7FFFFFFF;
        const auto frameSize = word(frameSizeField);

        // The upper limit also keeps twice the frame plus 128 within an int.
        if (frameSize == 0 || frameSize > maxEarlyLength)
            return false;

        block.dimensions.frameSize = static_cast<int>(frameSize);
        block.dimensions.shChannelCount = static_cast<int>(std::min(word(shChannelCountField), largestInt));
        // Twice the frame plus 128 has to be a power of two, so the frame itself is not one beyond
        // 64: 448 gives 1024 and passes, 512 gives 1152 and is refused.
        return std::has_single_bit(toCount(block.dimensions.getEarlyTransformSize()));
    }

    // Call after `readFrame`: with a frame of at least one sample, the length limits also bound
    // both counts, so the casts and `getResponseLength` stay within an int. A frame of 448 with 4
    // early and 10 late partitions covers 1792 + 17920 = 19712 samples.
    bool readPartitionCounts()
    {
        const auto earlyCount = word(earlyPartitionCountField), lateCount = word(latePartitionCountField);
        const auto earlyLength = product({earlyCount, word(frameSizeField)});

        if (earlyCount < (lateCount > 1 ? 2 : 1) || earlyLength > maxEarlyLength
            || earlyLength + product({earlyLength, lateCount}) > maxResponseLength)
            return false;

        block.dimensions.earlyPartitionCount = static_cast<int>(earlyCount);
        block.dimensions.latePartitionCount = static_cast<int>(lateCount);
        return true;
    }

    // Tables lie back to back in the order of the calls, which must therefore be their order in
    // the file.
    Table addTable(std::uint64_t rows, std::uint64_t columns, std::uint64_t runLength)
    {
        const Table table{valueCount, rows, columns, runLength};
        valueCount += product({rows, columns, runLength});
        return table;
    }

    bool copySpectra()
    {
        // Comes before the allocation, so the array never grows larger than the image that fills
        // it.
        if (getSpectraEnd() > bytes.size())
            return false;

        block.spectra.resize(valueCount);
        // Copied as bytes because the image may start at an address that is not aligned for
        // floats.
        std::ranges::copy(bytes.subspan(spectraStart, valueCount * sizeof(Value)),
                          reinterpret_cast<unsigned char*>(block.spectra.data()));

        const auto isSane = [](float part) { return std::abs(part) <= maxMagnitude; }; // false for NaN
        return std::ranges::all_of(block.spectra, [&](Value v) { return isSane(v.real()) && isSane(v.imag()); });
    }

    std::uint64_t word(std::size_t offset) const { return readWord(bytes, offset); }
    std::uint64_t getShValueCount() const { return product({word(shChannelCountField), word(binCountField)}); }
    std::uint64_t getSpectraEnd() const { return spectraStart + valueCount * sizeof(Value); }
    static std::uint64_t toCount(int value) { return static_cast<std::uint64_t>(value); }

    Bytes bytes;
    RenderBlock& block;
    std::uint64_t spectraStart = 0;
    // Counts complex values of eight bytes each, not bytes.
    std::uint64_t valueCount = 0;
};

int RenderBlock::Dimensions::getEarlyTransformSize() const noexcept
{
    return 2 * frameSize + decoderRoom;
}

int RenderBlock::Dimensions::getEarlyBinCount() const noexcept
{
    return getEarlyTransformSize() / 2 + 1;
}

int RenderBlock::Dimensions::getEarlyLength() const noexcept
{
    return earlyPartitionCount * frameSize;
}

// The early length is rounded up to a power of two and doubled: 1792 becomes 2048, then 4096,
// which gives 2049 bins.
int RenderBlock::Dimensions::getLateTransformSize() const noexcept
{
    return 2 * static_cast<int>(std::bit_ceil(static_cast<unsigned>(getEarlyLength())));
}

int RenderBlock::Dimensions::getLateBinCount() const noexcept
{
    return getLateTransformSize() / 2 + 1;
}

int RenderBlock::Dimensions::getResponseLength() const noexcept
{
    // The added one stands for the early partitions, which together are as long as one late
    // partition.
    return (latePartitionCount + 1) * getEarlyLength();
}

std::shared_ptr<const RenderBlock> RenderBlock::fromBytes(const void* data, std::size_t size)
{
    if (!checkCRC(data, size))
        return nullptr;

    const Bytes file(static_cast<const unsigned char*>(data), size);
    RenderBlock block;

    // Bytes behind the payload are cut off here, so they cannot upset the exact length test of the
    // untagged layouts. `checkCRC` has made sure that the payload is within the file.
    if (!Parser(file.first(payloadStart + readWord(file, payloadLengthField)), block).parse())
        return nullptr;

    // `make_shared` cannot reach the private default constructor, so the finished block is moved
    // in.
    return std::make_shared<const RenderBlock>(std::move(block));
}

bool RenderBlock::checkCRC(const void* data, std::size_t size) noexcept
{
    const Bytes file(static_cast<const unsigned char*>(data), size);
    const auto payloadLength = readWord(file, payloadLengthField);

    // The length test must stay first, as it guards the read by `computeCRC`. Fewer than 12 bytes
    // always fail it.
    return payloadStart + payloadLength <= size
           && computeCRC(file.data() + payloadStart, payloadLength) == readWord(file, crcField);
}

std::uint32_t RenderBlock::computeCRC(const void* data, std::size_t size) noexcept
{
    std::uint32_t value = 0xFFFFFFFF;

    for (const auto byte : Bytes(static_cast<const unsigned char*>(data), size))
        value = (value >> 8) ^ crcTable[(value ^ byte) & 0xFF];

    return value;
}

bool RenderBlock::fitsRenderer(int rendererChannelCount) const noexcept
{
    const auto fits = [](const Table& table, int channels, int bins)
    { return table.runLength <= static_cast<std::size_t>(channels) * static_cast<std::size_t>(bins); };

    const auto bins = dimensions.getEarlyBinCount();

    // An encoder with fewer channels than the renderer still fits, but a decoder must have at
    // least as many. Parser has tied the run length of tagged blocks to their bins, so only
    // untagged ones are measured here. For 16 channels and a frame of 64, which has 129 bins, an
    // untagged decoder may hold 16 * 257 = 4112 values per ear.
    if (role == Role::encoder)
        return tagged || fits(early, std::min(dimensions.shChannelCount, rendererChannelCount), bins);

    return dimensions.shChannelCount >= rendererChannelCount
           && (tagged || fits(ears, rendererChannelCount, std::max(bins, minDecoderBinCapacity)));
}

RenderBlock::Spectra RenderBlock::getEarlyPartition(int input, int partition) const noexcept
{
    return getRun(early, input, partition);
}

RenderBlock::Spectra RenderBlock::getLatePartition(int ear, int partition) const noexcept
{
    return getRun(late, partition, ear);
}

RenderBlock::Spectra RenderBlock::getDecoderEar(int ear) const noexcept
{
    return getRun(ears, 0, ear);
}

RenderBlock::Spectra RenderBlock::getRun(const Table& table, int row, int column) const noexcept
{
    // A negative index turns into a huge one and fails the range test below, so it gives an empty
    // span.
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(column);

    if (r >= table.rows || c >= table.columns)
        return {};

    return Spectra(spectra).subspan(table.start + (r * table.columns + c) * table.runLength, table.runLength);
}

} // namespace ostrel
