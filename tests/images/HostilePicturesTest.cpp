#include "images/ImageDecoder.h"
#include "images/ImageHeader.h"
#include "images/JpegScanBudget.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/images/pictures/PictureFiles.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>

#include <zlib.h>

namespace ostrel::test
{
namespace
{
/** The largest picture that is decoded, and one row more. */
constexpr int largestWidth = 2560, largestHeight = static_cast<int>(PictureLimits::pixels / largestWidth),
              pastLargestHeight = largestHeight + 1;
constexpr auto largestFile = static_cast<std::size_t>(PictureLimits::fileBytes);
constexpr std::size_t megabyte = 1 << 20;

/** Seconds of the calling thread's processor time, which a busy machine does not stretch. */
double getThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string makeText(std::size_t size)
{
    return "Comment" + std::string(1, '\0') + std::string(size, 'a');
}

/** A zTXt chunk's data: its keyword, the method and `size` zeros in a zlib stream. */
std::string makeCompressedText(std::size_t size)
{
    const std::vector<Bytef> zeros(size);
    auto compressedSize = compressBound(static_cast<uLong>(size));
    std::vector<Bytef> compressed(compressedSize);
    compress2(compressed.data(), &compressedSize, zeros.data(), static_cast<uLong>(size), Z_BEST_COMPRESSION);
    return "Comment" + std::string(2, '\0')
           + std::string(reinterpret_cast<const char*>(compressed.data()), compressedSize);
}

/** The JPEG with comments of no text put after its start, until it has `size` bytes. */
std::string withEmptyComments(std::string jpeg, std::size_t size)
{
    const std::string comment("\xff\xfe\0\2", 4);
    std::string comments;
    while (jpeg.size() + comments.size() + comment.size() <= size)
        comments += comment;
    return jpeg.insert(2, comments);
}

struct HostilePicture
{
    const char* name;
    std::function<std::string()> make;
    bool isDecoded;
    /** What the decode may hold at once beyond a megabyte, in bytes for each pixel of the largest picture. */
    double bytesPerPixel = 0;
};

const JpegStyle noiseAtFullResolution{.detail = JpegDetail::noise, .fullResolution = true};

const std::vector<HostilePicture>& getHostilePictures()
{
    static const std::vector<HostilePicture> pictures{
        {"a PNG of 148 x 83 whose zlib stream goes on with zeros after its rows, to 2 MB",
         [] { return writePngWithZerosAfterRows(148, 83, 2 * megabyte); }, true},
        {"the same to the largest file", [] { return writePngWithZerosAfterRows(148, 83, largestFile - 4096); }, true},
        {"the same a byte past the largest file",
         [] { return writePngWithZerosAfterRows(148, 83, largestFile + 4096); }, false},
        {"a PNG whose text chunk fills the largest file",
         [] { return withChunkAfterHeader(writePng({}), "tEXt", makeText(largestFile - 4096)); }, true},
        {"a PNG whose compressed text chunk holds 64 MB of zeros",
         [] { return withChunkAfterHeader(writePng({}), "zTXt", makeCompressedText(64 * megabyte)); }, true},
        {"a PNG whose empty chunks fill the largest file", [] { return withEmptyChunks(writePng({}), largestFile); },
         false},
        {"a PNG with a thousand empty chunks", [] { return withEmptyChunks(writePng({}), 12'000); }, true},
        {"a JPEG whose empty comments fill the largest file",
         [] { return withEmptyComments(writeJpeg(148, 83, JpegScript::baseline), largestFile); }, false},
        {"a JPEG with a thousand empty comments",
         [] { return withEmptyComments(writeJpeg(148, 83, JpegScript::baseline), 4'000); }, true},
        {"a JPEG whose fill bytes before a marker fill the largest file",
         []
         {
             auto jpeg = writeJpeg(148, 83, JpegScript::baseline);
             return jpeg.insert(2, std::string(largestFile - jpeg.size(), '\xff'));
         },
         false},
        {"a GIF of 1 x 1 whose data are clear codes to the largest file",
         [] { return writeGifOfClearCodes((largestFile - 4096) / 256 * 255); }, true},
        {"an arithmetic-coded JPEG of noise at the largest size",
         []
         {
             return writeJpeg(largestWidth, largestHeight, JpegScript::baseline,
                              {.detail = JpegDetail::noise, .fullResolution = true, .arithmetic = true});
         },
         false},
        {"a progressive JPEG of noise at the largest size, at the edge of the scan budget",
         []
         {
             return writeJpeg(largestWidth, largestHeight,
                              makeProgression(JpegChannels::colour, maxJpegPasses, maxJpegScans),
                              noiseAtFullResolution);
         },
         true, 3 + 6},
        {"the same one row taller",
         []
         {
             return writeJpeg(largestWidth, pastLargestHeight,
                              makeProgression(JpegChannels::colour, maxJpegPasses, maxJpegScans),
                              noiseAtFullResolution);
         },
         false},
        {"a baseline JPEG of noise at the largest size",
         [] { return writeJpeg(largestWidth, largestHeight, JpegScript::baseline, noiseAtFullResolution); }, true, 3},
        {"a PNG of 16-bit noise, interlaced, at the largest size",
         []
         {
             return writePng(
                 {.width = largestWidth, .height = largestHeight, .bitDepth = 16, .interlaced = true, .noise = true});
         },
         true, 4},
        {"the same one row taller",
         []
         {
             return writePng({.width = largestWidth,
                              .height = pastLargestHeight,
                              .bitDepth = 16,
                              .interlaced = true,
                              .noise = true});
         },
         false},
        {"a PNG of noise at the largest size",
         [] { return writePng({.width = largestWidth, .height = largestHeight, .noise = true}); }, true, 4},
        {"a PNG wider than the longest side", [] { return writePng({.width = PictureLimits::side + 1, .height = 8}); },
         false},
        {"a GIF of noise at the largest size", [] { return writeGif(largestWidth, largestHeight, true); }, true, 3},
        {"the same one row taller", [] { return writeGif(largestWidth, pastLargestHeight, true); }, false}};
    return pictures;
}

/** Each picture a test of its own, made when it runs, so that the sanitized builds, which decode far slower, take
    each within its time. */
class HostilePictures : public testing::TestWithParam<std::size_t>
{};

TEST_P(HostilePictures, AreDecodedOrRefusedWithinTheirPixelsTimeAndMemory)
{
    // Seconds-long holds of the thread that decodes are what this catches; the benchmarks measure the speed.
    const auto mostSeconds = isSanitizedBuild ? 20.0 : 2.0;
    const auto& [name, make, isDecoded, bytesPerPixel] = getHostilePictures()[GetParam()];
    const auto made = make();
    const juce::MemoryBlock bytes(made.data(), made.size());
    const auto mostHeld = megabyte + static_cast<std::size_t>(bytesPerPixel * largestWidth * largestHeight);

    const AllocationCounter allocations;
    const auto start = getThreadSeconds();
    const auto image = decodeImage(bytes);
    const auto seconds = getThreadSeconds() - start;

    EXPECT_EQ(image.isValid(), isDecoded) << name;
    EXPECT_LE(seconds, mostSeconds) << name;
    EXPECT_LE(allocations.getPeakHeldBytes(), mostHeld) << name;
    EXPECT_LE(allocations.getLargestRequest(), mostHeld) << name;
}

INSTANTIATE_TEST_SUITE_P(Rows, HostilePictures, testing::Range(std::size_t{0}, getHostilePictures().size()),
                         [](const testing::TestParamInfo<std::size_t>& row)
                         {
                             // Some rows share a name ("the same one row taller"), so each takes its place too.
                             auto name = std::to_string(row.param) + "_" + getHostilePictures()[row.param].name;
                             for (auto& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
} // namespace
} // namespace ostrel::test
