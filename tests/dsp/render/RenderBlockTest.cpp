/*
 * Checks the reader of binary filter blocks with images that are built, altered and sealed again
 * in memory. A block starts with 12 bytes of tag, payload length and CRC; dimensions and then
 * complex spectra follow. Since sealing puts length and CRC right after each change, a refusal
 * must come from the dimensions or the values themselves. Both the tagged layouts and the untagged
 * kinds 1 and 2 are covered, up to a response rendered from hand-placed spectra.
 */
#include "dsp/render/SpatialAudioPrerender.h"
#include "dsp/render/SpatialAudioRender.h"

#include "tests/dsp/StageSignals.h"
#include "tests/dsp/rooms/SyntheticRoom.h"

#include <gtest/gtest.h>

#include <bit>

namespace ostrel::test
{
namespace
{

using Image = juce::MemoryBlock;
using Words = std::map<int, std::uint32_t>;

// Where the spectra begin in an image from the writer. The file stores this as 244, as it counts
// from the end of the 12 leading bytes.
constexpr int spectraStart = 256;
constexpr auto one = std::bit_cast<std::uint32_t>(1.0f);

/** Overwrites 32-bit words by their offset, and makes the length and the CRC right again. */
Image with(Image image, const Words& words)
{
    for (const auto& [offset, word] : words)
        image.copyFrom(&word, offset, sizeof(word));

    tools::sealBlock(image);
    return image;
}

// Growing adds zero bytes and shrinking cuts the end; the image is then sealed for its new size.
Image resized(Image image, std::size_t size)
{
    image.setSize(size, true);
    return with(image, {});
}

Image zeros(std::size_t size)
{
    return Image(size, true);
}

bool isAccepted(const Image& image)
{
    return RenderBlock::fromBytes(image.getData(), image.getSize()) != nullptr;
}

/** Order 3, four early and five late partitions. */
Image makeEncoder()
{
    return tools::writeEncoderBlock(makeEncoderFilters({}, 1));
}

Image makeDecoder()
{
    return tools::writeDecoderBlock(makeDecoderFilters(5, 2));
}

/** Kind 1 with 64 early partitions of 1 x 129 values and two late ones, all zero but for the dimensions. */
Image makeUntaggedEncoder(std::uint32_t lateStride = 3)
{
    // Complex values of 8 bytes: two inputs with 64 partitions of 129, then two ears with
    // lateStride partitions of 4097. The stride can exceed the two partitions in use, which leaves
    // a gap after each ear.
    const auto values = 2 * 129 * 64 + 4097 * lateStride * 2;
    // The header has 36 bytes, so the words at 44, 52 and 68 lie within the first spectrum. Read
    // as floats, such small integers are far too tiny to matter in the sound.
    return with(
        zeros(36 + 8 * values),
        {{0, 0x0101}, {12, 1}, {16, 129}, {20, 64}, {24, 4097}, {28, lateStride}, {32, 2}, {44, 1}, {52, 64}, {68, 2}});
}

/** Kind 2, likewise. */
Image makeUntaggedDecoder(std::uint32_t channels = 16)
{
    // 16 * channels * 129 is two ears of 8-byte values after a header of 20 bytes. The word at 44
    // again lies within the spectra.
    return with(zeros(20 + 16 * channels * 129), {{0, 0x0102}, {12, channels}, {16, 129}, {20, 64}, {44, 16}});
}

TEST(RenderBlock, CrcIsTheCommonOneWithoutItsInversion)
{
    // 0xCBF43926 is the well-known CRC-32 check value for these nine digits; here the final
    // inversion is left out.
    EXPECT_EQ(RenderBlock::computeCRC("123456789", 9), ~0xCBF43926u);
    // Four bytes of tag, the length 9, the CRC with its lowest byte first, then the payload: 21
    // bytes in all. The literal is split because the digits would otherwise be read as part of the
    // last hex escape.
    EXPECT_TRUE(RenderBlock::checkCRC("any!\x09\0\0\0\xD9\xC6\x0B\x34"
                                      "123456789",
                                      21));
    EXPECT_FALSE(RenderBlock::checkCRC("any!\x09\0\0\0\xD9\xC6\x0B\x34"
                                       "123456788",
                                       21));
    EXPECT_TRUE(RenderBlock::checkCRC("any!\0\0\0\0\xFF\xFF\xFF\xFF", 12));
    // With this length, 12 + length wraps round to 11 in 32 bits and would seem to fit.
    EXPECT_FALSE(RenderBlock::checkCRC("any!\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 12));
    EXPECT_FALSE(RenderBlock::checkCRC(nullptr, 0));
}

TEST(RenderBlock, WriterGivesADecoderTheBuiltInHeader)
{
    const auto image = makeDecoder();
    // 256 bytes of header and 2 ears * 36 channels * 129 bins * 8 bytes, which is 74304.
    ASSERT_EQ(image.getSize(), 74560u);

    const std::uint32_t fields[] = {244, 1, 64, 256, 4096, 128, 1, 48000, 36, 129, 2};
    EXPECT_EQ(std::memcmp(image.begin() + 12, fields, sizeof(fields)), 0);
    // The length is 0x00012334, or 74548: the whole image without its first 12 bytes. The explicit
    // 8 keeps the zero byte in the string.
    EXPECT_EQ(std::string(image.begin(), 8), std::string("DEC\x01\x34\x23\x01\0", 8));
    EXPECT_STREQ(image.begin() + 56, "meta");
    EXPECT_EQ(std::count(image.begin() + 61, image.begin() + spectraStart, 0x7F), 195);
}

// Laid out by hand, so that the reader and the writer cannot agree on a mistake.
TEST(RenderBlock, FindsEverySpectrumOfATaggedEncoder)
{
    // An odd start leaves every float unaligned, so the reader cannot rely on aligned spectra.
    constexpr int earlyRun = 4 * 129, lateRun = 129, start = 81;
    auto image = zeros(start + 8 * (2 * 2 * earlyRun + 3 * 2 * lateRun));

    for (int index = 0; start + 8u * index < image.getSize(); ++index)
    {
        // Each value carries its own index as its real part, so what the reader returns tells
        // where it was read.
        const float value[] = {static_cast<float>(index), -1.0f};
        image.copyFrom(value, start + 8 * index, sizeof(value));
    }

    const auto block = toBlock(with(image, {{0, 0x434E45},
                                            {12, start - 12},
                                            {20, 64},
                                            {44, 4},
                                            {48, 129},
                                            {52, 2},
                                            {56, 2},
                                            {64, 129},
                                            {68, 3},
                                            {76, 2}}));

    // Two early partitions of 64 samples make 128, and three late ones of 128 each make 384,
    // together 512.
    EXPECT_EQ(block->getDimensions().getResponseLength(), 4 * 2 * 64);
    EXPECT_EQ(block->getEarlyPartition(0, 1).size(), std::size_t{earlyRun});
    EXPECT_EQ(block->getEarlyPartition(0, 1)[0], std::complex<float>(earlyRun, -1));
    EXPECT_EQ(block->getEarlyPartition(1, 0)[0].real(), 2 * earlyRun);
    // Late spectra are ordered by partition and then by ear: ear 1 of partition 0 is run 1, and
    // ear 0 of partition 2 is run 4.
    EXPECT_EQ(block->getLatePartition(1, 0)[0].real(), 4 * earlyRun + lateRun);
    EXPECT_EQ(block->getLatePartition(0, 2).back().real(), 4 * earlyRun + 5 * lateRun - 1);
}

TEST(RenderBlock, RefusesADamagedOrCutFile)
{
    auto image = makeDecoder();

    for (const std::size_t size : {0, 3, 11, 12, 100, 74559})
        EXPECT_FALSE(isAccepted(Image(image.getData(), size))) << size;

    image.append("more", 4);
    // Neither bytes after the stated length nor the fourth byte are covered by the checks, so this
    // image is still accepted. A single flipped bit in the payload is not.
    image[3] = 77;
    EXPECT_TRUE(isAccepted(image));

    image[70000] ^= 1;
    EXPECT_FALSE(isAccepted(image));
}

TEST(RenderBlock, RefusesALyingBlockWhoseCrcIsRight)
{
    const auto encoder = makeEncoder(), decoder = makeDecoder();
    // Padding to 1 MiB leaves room for a third input or ear, so those cases cannot be refused
    // merely for being too short.
    const auto roomy = [](const Image& image) { return resized(image, 1 << 20); };

    // Several cases adjust a second field so that only one thing is wrong: the bin count follows
    // the frame as frame + 65, giving 97 for 32. Others pick numbers that look right after
    // wrapping in 32 bits: 0x04000004 partitions of 64 samples come to 256, just like 4.
    const std::pair<const char*, Image> cases[] = {
        {"unknown tag", with(encoder, {{0, 0x584E45}})},
        {"no payload", resized(encoder, 12)},
        {"header past the end", with(encoder, {{12, 0xFFFFFFF8}})},
        {"spectra within the header", with(encoder, {{12, 8}})},
        {"encoder one byte short", resized(encoder, encoder.getSize() - 1)},
        {"decoder one byte short", resized(decoder, decoder.getSize() - 1)},
        {"zero frame", with(decoder, {{20, 0}, {48, 65}})},
        {"frame that fits no transform", with(decoder, {{20, 32}, {48, 97}})},
        {"frame that wraps round to one that fits", with(decoder, {{20, 0x80000040}})},
        {"incomplete order", with(encoder, {{44, 15}})},
        {"no channels", with(encoder, {{44, 0}})},
        {"channels that overflow the size", with(decoder, {{44, 1u << 30}})},
        {"wrong bin count", with(encoder, {{48, 128}})},
        {"wrong late bin count", with(encoder, {{64, 256}})},
        {"three inputs", with(roomy(encoder), {{56, 3}})},
        {"three late ears", with(roomy(encoder), {{76, 3}})},
        {"three ears", with(roomy(decoder), {{52, 3}})},
        {"no early partitions", with(encoder, {{52, 0}, {68, 0}})},
        {"one early partition for five late ones", with(encoder, {{52, 1}, {64, 65}})},
        {"early partitions that wrap round", with(encoder, {{52, 0x04000004}})},
        {"late partitions that wrap round", with(encoder, {{68, 0xFFFFFFFF}})},
        {"endless response with no spectra", with(encoder, {{68, 1u << 24}, {76, 0}})},
        {"not a number", with(decoder, {{74556, 0x7FC00000}})},
        {"infinity", with(encoder, {{spectraStart, 0xFF800000}})},
        {"value that would overflow", with(encoder, {{spectraStart, std::bit_cast<std::uint32_t>(1.0e30f)}})},
        {"kind 1 of another version", with(makeUntaggedEncoder(), {{0, 0x0201}})},
        {"kind 1 with too few early partitions", with(makeUntaggedEncoder(), {{52, 63}})},
        {"kind 1 with too few late partitions", with(makeUntaggedEncoder(), {{68, 1}})},
        {"kind 1 with no room for the second ear", makeUntaggedEncoder(1)},
        {"kind 1 whose size wraps round", with(makeUntaggedEncoder(), {{12, 0x80000001}})},
        {"kind 2 one byte long", resized(makeUntaggedDecoder(), makeUntaggedDecoder().getSize() + 1)},
        {"kind 3", with(makeUntaggedDecoder(), {{0, 0x0103}})}};

    // The unaltered images must pass, or the refusals below would prove nothing.
    for (const auto& sound : {roomy(encoder), roomy(decoder), makeUntaggedEncoder(), makeUntaggedDecoder()})
        EXPECT_TRUE(isAccepted(sound));

    for (const auto& [name, image] : cases)
        EXPECT_FALSE(isAccepted(image)) << name;
}

TEST(RenderBlock, IsSilentByItsFirst512Bytes)
{
    auto image = makeEncoder();
    EXPECT_FALSE(toBlock(image)->isSilent());

    std::fill_n(image.begin() + spectraStart, 512, 0);
    EXPECT_TRUE(toBlock(with(image, {}))->isSilent());
    // Sets only the last of the 512 bytes, as the word is stored with its lowest byte first.
    EXPECT_FALSE(toBlock(with(image, {{spectraStart + 508, 0x01000000}}))->isSilent());

    // With no inputs and no late ears the dimensions call for no spectra, so the image may end
    // right after the header. Two zero bytes there do not count as silence, but three do.
    const auto withoutSpectra = with(image, {{56, 0}, {76, 0}});
    EXPECT_FALSE(toBlock(resized(withoutSpectra, spectraStart + 2))->isSilent());
    EXPECT_TRUE(toBlock(resized(withoutSpectra, spectraStart + 3))->isSilent());
}

TEST(RenderBlock, UntaggedLayoutsPlay)
{
    Words encoderWords, decoderWords;

    // Flat spectra are impulses: input 1's early partition 3, ear 1's late partition 1, and ear 1's SH channel 0.
    for (int bin = 0; bin < 4097; ++bin)
        encoderWords[36 + 8 * (2 * 129 * 64 + 4097 * (1 + 3) + bin)] = one;

    for (int bin = 0; bin < 129; ++bin)
        encoderWords[36 + 8 * ((64 + 3) * 129 + bin)] = decoderWords[20 + 8 * (16 * 129 + bin)] = one;

    const auto encoder = toBlock(with(makeUntaggedEncoder(), encoderWords));
    const auto response =
        SpatialAudioPrerender(3).prerender(*encoder, *toBlock(with(makeUntaggedDecoder(), decoderWords)));
    ASSERT_TRUE(response);

    // Early partition 3 starts at 3 * 64. The 64 early partitions cover 4096 samples, so late
    // partition 1 starts at 2 * 4096. Both impulses arrive another 64 samples later.
    const auto expected = makeAudio(
        2, 3 * 4096 + 256, [](int ear, int i) { return ear == 1 && (i == 64 + 3 * 64 || i == 64 + 2 * 4096); });
    EXPECT_LT(getErrorDb((*response)[1], expected), -90.0);

    EXPECT_FALSE(SpatialAudioRender(3).loadBlocks(*encoder, *toBlock(makeUntaggedDecoder(36)))) << "too large to fit";
}

} // namespace
} // namespace ostrel::test
