/*
 * Builds small WAV files byte by byte and checks which ones the response reader takes. bytesOf
 * makes raw numbers, chunk adds a tag and a length, wav puts the format in front, and read writes
 * the result to the sandbox and loads it. Because lengths and formats can be set freely, a file
 * can claim things that its data does not hold.
 */
#include "dsp/headphones/ConvolutionDSPBase.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
// Copies the numbers as they lie in memory, which gives the little-endian order of WAV files on a
// little-endian machine. The element type sets the width, so callers must pass exactly the type
// the field needs.
template <typename Number>
std::string bytesOf(std::initializer_list<Number> numbers)
{
    return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * sizeof(Number)};
}

// A stated length replaces the real one in the header without touching the body. No padding is
// added after an odd body; the caller has to append it.
std::string chunk(const std::string& tag, const std::string& body, std::optional<uint32_t> statedLength = {})
{
    return tag + bytesOf({statedLength.value_or(static_cast<uint32_t>(body.size()))}) + body;
}

std::string wav(uint16_t channels, uint16_t bits, const std::string& chunks)
{
    // Format 3 is floating point and 1 is integer PCM. Two channels of 16 bits give a frame of 4
    // bytes and thus 192000 bytes per second.
    const uint16_t formatTag = bits == 32 ? 3 : 1, frameSize = static_cast<uint16_t>(channels * bits / 8);
    const auto format =
        bytesOf({formatTag, channels}) + bytesOf({48000, 48000 * frameSize}) + bytesOf({frameSize, bits});
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunks);
}

bool read(const std::string& bytes, juce::AudioBuffer<float>& buffer)
{
    const auto file = getSandboxFolder().getChildFile("response.wav");
    file.replaceWithData(bytes.data(), bytes.size());
    return ConvolutionDSPBase::readAudioFile(file, buffer);
}
} // namespace

TEST(ResponseFile, IsReadWholeWithAllItsChannels)
{
    juce::AudioBuffer<float> buffer;
    // Three bytes of body need one byte of padding. A reader that does not skip it looks for the
    // next chunk one byte too early.
    const auto oddChunk = chunk("note", "odd") + '\0';
    // Three interleaved frames: 16384 / 32768 is 0.5 in the first frame on the left, and -8192 /
    // 32768 is -0.25 in the last one on the right.
    ASSERT_TRUE(read(wav(2, 16, oddChunk + chunk("data", bytesOf<int16_t>({16384, 0, 0, 0, 0, -8192}))), buffer));
    ASSERT_EQ(buffer.getNumChannels(), 2);
    ASSERT_EQ(buffer.getNumSamples(), 3);
    EXPECT_NEAR(buffer.getSample(0, 0), 0.5f, 1.0e-6f);
    EXPECT_NEAR(buffer.getSample(1, 2), -0.25f, 1.0e-6f);

    // Float samples beyond 1 must come through unclipped, and bytes after the end of the RIFF
    // chunk must not matter.
    ASSERT_TRUE(read(wav(1, 32, chunk("data", bytesOf({0.0f, 3.5f}))) + "TAG and more after the end", buffer));
    EXPECT_EQ(buffer.getSample(0, 1), 3.5f);
}

TEST(ResponseFile, DamagedOnesAreRefused)
{
    const auto samples = bytesOf({1.0f, 0.5f, 0.25f, 0.125f});
    const auto whole = wav(1, 32, chunk("data", samples));

    // The whole file has 60 bytes, 44 of them headers. Cutting at 30 ends inside the format chunk,
    // and cutting 4 bytes removes one sample while the header still promises it.
    const std::pair<const char*, std::string> cases[] = {
        {"no audio", "Just some text, long enough for a header."},
        {"cut in the header", whole.substr(0, 30)},
        {"cut by one sample", whole.substr(0, whole.size() - 4)},
        {"claims gigabytes of samples", wav(1, 32, chunk("data", samples, 0xfffffff0))},
        {"claims gigabytes of loops",
         wav(1, 32, chunk("data", samples) + chunk("smpl", std::string(60, '\x7f'), 0xfffffff0))},
        {"no channels", wav(0, 32, chunk("data", samples))},
        {"12 bits", wav(2, 12, chunk("data", samples))},
        {"not a number", wav(1, 32, chunk("data", bytesOf({1.0f, std::nanf("")})))},
        {"absurdly loud", wav(1, 32, chunk("data", bytesOf({3.0e38f})))}};

    for (const auto& [name, bytes] : cases)
    {
        // Starts with eight samples, so the check below proves that a refused file empties the
        // buffer instead of leaving old audio in it.
        juce::AudioBuffer<float> buffer(1, 8);
        EXPECT_FALSE(read(bytes, buffer)) << name;
        EXPECT_EQ(buffer.getNumSamples(), 0) << name;
    }

    // A path with no file and a path that is a folder must be refused like damaged data.
    juce::AudioBuffer<float> buffer;
    EXPECT_FALSE(ConvolutionDSPBase::readAudioFile(getSandboxFolder().getChildFile("missing.wav"), buffer));
    EXPECT_FALSE(ConvolutionDSPBase::readAudioFile(getSandboxFolder(), buffer));
}
} // namespace ostrel::test
