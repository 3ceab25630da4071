/*
 * Compares decodeImage with plain libjpeg on JPEG files written or altered in memory. Files of the
 * kinds that encoders write must give exactly the pixels of decodeWithLibjpeg, while files with
 * extra scans or damage must be refused although libjpeg still makes a picture of them. The work
 * done is measured by a replacement of jpeg_destroy_decompress, which notes the decoder's scan
 * count in scansOfLastDecoder and then calls the library's own. The next decoder to be destroyed
 * overwrites that count, so a test reads it straight after decodeImage.
 */
#include "images/ImageDecoder.h"
#include "images/JpegScanBudget.h"
#include "tests/images/jpegs/JpegFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include <dlfcn.h>
#include <jpeglib.h>

namespace
{
/** How many scans libjpeg had begun to read when the last of its decoders was destroyed. */
std::atomic<int> scansOfLastDecoder{0};
} // namespace

/** Stands in for libjpeg's own, to read its count of scans as a decoder ends, whichever way the decode ended. Each scan
    is a pass over the blocks of its channels, so the count bounds the work that the decode did. */
extern "C" void jpeg_destroy_decompress(j_decompress_ptr jpeg)
{
    // RTLD_NEXT finds the next definition in the search order after this one, which is the
    // library's; calling the function by its name would only call this one again. The lookup is
    // made once, at the first call.
    static const auto destroy =
        reinterpret_cast<void (*)(j_decompress_ptr)>(dlsym(RTLD_NEXT, "jpeg_destroy_decompress"));
    // The count is read while the decoder's state still stands, before the library tears it down.
    scansOfLastDecoder = jpeg->input_scan_number;
    destroy(jpeg);
}

namespace ostrel::test
{
namespace
{
constexpr int jpegWidth = 64, jpegHeight = 48;

int countScans(const std::string& jpeg)
{
    // Counts the scans that the file holds, whether or not a decoder gets as far as reading them.
    return static_cast<int>(std::ranges::count_if(splitJpeg(jpeg), isScan));
}

std::string join(const std::vector<std::string>& segments)
{
    std::string jpeg;
    for (const auto& segment : segments)
        jpeg += segment;
    return jpeg;
}

/** The file with `change` made to its parts. */
template <typename Change>
std::string changeSegments(const std::string& jpeg, Change change)
{
    // The change gets the parts by reference and may alter, add or erase them; whatever is left is
    // joined in order.
    auto segments = splitJpeg(jpeg);
    change(segments);
    return join(segments);
}

/** The scan with the most data; its header stays as it is. */
std::string& findLargestScan(std::vector<std::string>& segments)
{
    // Parts that are not scans count as size 0, so a large table cannot win. There must be at
    // least one part, since the result is dereferenced.
    return *std::ranges::max_element(segments, {},
                                     [](const auto& segment) { return isScan(segment) ? segment.size() : 0; });
}

std::size_t getScanHeaderSize(const std::string& scan)
{
    // The two bytes of the marker, then the big-endian length, which counts its own two bytes: a
    // length of 00 0C gives 2 + 12 = 14. Without the casts a byte from 0x80 up could be read as
    // negative.
    return 2 + static_cast<std::size_t>(static_cast<unsigned char>(scan[2]) << 8 | static_cast<unsigned char>(scan[3]));
}

int countDifferentPixels(const juce::Image& decoded, const juce::Image& expected)
{
    // Only the area of the expected picture is compared, so the bounds have to be checked
    // beforehand.
    int count = 0;
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            count += decoded.getPixelAt(x, y) != expected.getPixelAt(x, y);
    return count;
}

/** One sequential scan for each channel. */
const std::vector<JpegScan> scanPerChannel{{{0}}, {{1}}, {{2}}};
const JpegStyle greyStyle{.channels = JpegChannels::grey};
const JpegStyle fullResolutionStyle{.fullResolution = true};

TEST(JpegScans, FilesThatEncodersWriteDecodeAsLibjpegDecodesThem)
{
    // The number is how many scans the file must hold. It checks the writer first and then the
    // decoder, which has to read them all.
    const std::tuple<const char*, std::string, int> cases[] = {
        {"baseline", writeJpeg(jpegWidth, jpegHeight, JpegScript::baseline), 1},
        {"baseline grey", writeJpeg(jpegWidth, jpegHeight, JpegScript::baseline, greyStyle), 1},
        {"a sequential scan for each channel", writeJpeg(jpegWidth, jpegHeight, scanPerChannel), 3},
        {"libjpeg's progression", writeJpeg(jpegWidth, jpegHeight, JpegScript::progressive), 10},
        {"libjpeg's progression in grey", writeJpeg(jpegWidth, jpegHeight, JpegScript::progressive, greyStyle), 6},
        {"every coefficient at full precision in its first scan",
         writeJpeg(jpegWidth, jpegHeight, makeProgression(JpegChannels::colour, 1, 4), fullResolutionStyle), 4},
        {"every coefficient of every channel at full resolution in four steps, the most passes that are let through",
         writeJpeg(jpegWidth, jpegHeight, makeProgression(JpegChannels::colour, maxJpegPasses, 16),
                   fullResolutionStyle),
         16},
        {"the bands split into the most scans that are let through",
         writeJpeg(jpegWidth, jpegHeight, makeProgression(JpegChannels::grey, 1, maxJpegScans), greyStyle),
         maxJpegScans}};

    for (const auto& [name, jpeg, numScans] : cases)
    {
        ASSERT_EQ(countScans(jpeg), numScans) << name;
        const auto decoded = decodeImage({jpeg.data(), jpeg.size()});
        // This must come before decodeWithLibjpeg, whose own decoder could replace the count.
        EXPECT_EQ(scansOfLastDecoder, numScans) << name;

        const auto expected = decodeWithLibjpeg(jpeg);
        ASSERT_EQ(expected.getBounds(), juce::Rectangle(jpegWidth, jpegHeight)) << name;
        ASSERT_EQ(decoded.getBounds(), expected.getBounds()) << name;
        // No tolerance is given: one pixel that differs in one channel fails the case.
        EXPECT_EQ(countDifferentPixels(decoded, expected), 0) << name;
    }
}

TEST(JpegScans, ExtraScansAndDamagedDataAreRefusedWithinTheLimit)
{
    const auto progressive = writeJpeg(jpegWidth, jpegHeight, JpegScript::progressive);
    // In the calls of repeatScan below, the first number picks the scan, -1 being the last, and
    // the second tells how many more times it is to come.
    const auto fullPrecision = writeJpeg(jpegWidth, jpegHeight, makeProgression(JpegChannels::colour, 1, 4));

    // libjpeg warns of none of the first four, so only the budget refuses them; nor of arithmetic codes.
    const std::pair<const char*, std::string> cases[] = {
        {"the luma's AC of full precision again", repeatScan(fullPrecision, 1, 1)},
        {"a sequential scan of one channel again", repeatScan(writeJpeg(jpegWidth, jpegHeight, scanPerChannel), 0, 1)},
        {"the bands split into one scan more than are let through",
         writeJpeg(jpegWidth, jpegHeight, makeProgression(JpegChannels::grey, 1, maxJpegScans + 1), greyStyle)},
        {"every coefficient in one step more than is let through",
         writeJpeg(jpegWidth, jpegHeight, makeProgression(JpegChannels::grey, maxJpegPasses + 1, 10), greyStyle)},
        {"the last scan 20,000 times more", repeatScan(progressive, -1, 20'000)},
        {"the first scan twice", repeatScan(progressive, 0, 1)},
        {"the whole progression three times more after its last scan",
         changeSegments(progressive,
                        [](auto& segments)
                        {
                            const auto frame = std::ranges::find_if(segments, [](const auto& segment)
                                                                    { return segment.starts_with("\xff\xc2"); });
                            // A copy, because inserting into the segments would invalidate
                            // iterators into them. It holds all that follows the frame header
                            // except the file's last part, which stays last. With libjpeg's 10
                            // scans, three more rounds make 40.
                            const std::vector progression(frame + 1, segments.end() - 1);
                            for (int time = 0; time < 3; ++time)
                                segments.insert(segments.end() - 1, progression.begin(), progression.end());
                        })},
        {"AC scans with no DC scan before them",
         changeSegments(progressive, [](auto& segments) { segments.erase(std::ranges::find_if(segments, isScan)); })},
        {"a scan's data cut in half", changeSegments(progressive,
                                                     [](auto& segments)
                                                     {
                                                         auto& scan = findLargestScan(segments);
                                                         const auto header = getScanHeaderSize(scan);
                                                         // The header stays whole and only the data are
                                                         // halved: a scan of 114 bytes with a header of 14
                                                         // keeps 14 + 50 = 64.
                                                         scan.resize(header + (scan.size() - header) / 2);
                                                     })},
        {"a scan's data that end in codes of all ones",
         changeSegments(progressive,
                        [](auto& segments)
                        {
                            auto& scan = findLargestScan(segments);
                            const auto half = getScanHeaderSize(scan) + (scan.size() - getScanHeaderSize(scan)) / 2;
                            // In a scan's data FF 00 stands for a plain byte FF, so the decoder
                            // meets nothing but ones here and no marker. The size is unchanged; an
                            // odd last byte keeps its value.
                            for (auto position = half; position + 1 < scan.size(); position += 2)
                                scan.replace(position, 2, "\xff\x00", 2);
                        })},
        {"arithmetic codes, which cost ten times Huffman's",
         writeJpeg(jpegWidth, jpegHeight, JpegScript::progressive, {.arithmetic = true})},
        {"stray bytes after a scan's data",
         changeSegments(progressive,
                        [](auto& segments) { *std::ranges::find_if(segments, isScan) += std::string(16, '\x55'); })}};

    for (const auto& [name, jpeg] : cases)
    {
        // Shows that libjpeg by itself accepts the file, so the refusal below is decodeImage's
        // own.
        ASSERT_TRUE(decodeWithLibjpeg(jpeg).isValid()) << name;
        // A file may be refused before any decoder is made, and the count of an earlier decoder
        // would then be taken for this one's.
        scansOfLastDecoder = 0;
        EXPECT_TRUE(decodeImage({jpeg.data(), jpeg.size()}).isNull()) << name;
        // One scan more than the limit may have been begun by the time the decode is stopped. With
        // 20,000 scans in the file, this is what shows that the refusal came early.
        EXPECT_LE(scansOfLastDecoder, maxJpegScans + 1) << name;
    }
}
} // namespace
} // namespace ostrel::test
