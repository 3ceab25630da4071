/*
 * Measures the time and peak memory of decoding pictures made to be costly, in JPEG, PNG and GIF.
 * A table maps the name of each benchmark to a function that makes the file and to whether the
 * decoder should accept it. Before main, one benchmark is registered for each entry, and it finds
 * its picture again by name when it runs. A wrong verdict shows in the run's label and does not
 * stop it.
 */
#include "images/ImageDecoder.h"
#include "images/JpegScanBudget.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/images/pictures/PictureFiles.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace ostrel::test
{
namespace
{
/** The largest picture that is decoded; content has at most 2192 x 1292. */
constexpr int width = 2560, height = 1440;

/** The largest file that is decoded. */
constexpr std::size_t largestFile = 48 << 20;

// Noise leaves few coefficients at zero, and full resolution keeps the colour channels as large as
// the brightness.
const JpegStyle worstOfNoise{.detail = JpegDetail::noise, .fullResolution = true};

// As many passes as the budget lets through, spread over the given number of scans. The caller
// picks maxJpegScans to stay just within the limit, or one more to go past it.
std::vector<JpegScan> makeWorstScans(int numScans)
{
    return makeProgression(JpegChannels::colour, maxJpegPasses, numScans);
}

struct Picture
{
    // A function and not the bytes, so that a file of up to 48 MB is made only when its benchmark
    // runs.
    std::function<std::string()> make;
    bool shouldDecode = true;
};

/** The costliest picture of each kind that is decoded, and hostile ones that should be refused or cost little. */
const std::map<std::string, Picture>& getPictures()
{
    // Built at the first call, which the registration below makes during start-up. The map is
    // sorted, so the benchmarks are registered in the order of their names.
    static const std::map<std::string, Picture> pictures{
        {"jpegBaseline", {[] { return writeJpeg(width, height, JpegScript::baseline); }}},
        {"jpegBaselineOfNoise", {[] { return writeJpeg(width, height, JpegScript::baseline, worstOfNoise); }}},
        {"jpegProgressive", {[] { return writeJpeg(width, height, JpegScript::progressive); }}},
        {"jpegProgressiveOfNoise", {[] { return writeJpeg(width, height, JpegScript::progressive, worstOfNoise); }}},
        // Every channel at full resolution, every coefficient read in as many passes and scans as are let through.
        {"jpegAtTheBudgetsEdge",
         {[] { return writeJpeg(width, height, makeWorstScans(maxJpegScans), {.fullResolution = true}); }}},
        {"jpegAtTheBudgetsEdgeOfNoise",
         {[] { return writeJpeg(width, height, makeWorstScans(maxJpegScans), worstOfNoise); }}},
        {"jpegPastTheScanLimit",
         {[] { return writeJpeg(width, height, makeWorstScans(maxJpegScans + 1), {.fullResolution = true}); }, false}},
        {"jpegLastScanRepeated",
         {[] { return repeatScan(writeJpeg(width, height, JpegScript::progressive), -1, 100); }, false}},
        {"jpegArithmeticOfNoise",
         {[]
          {
              return writeJpeg(width, height, JpegScript::baseline,
                               {.detail = JpegDetail::noise, .fullResolution = true, .arithmetic = true});
          },
          false}},
        {"jpegOfEmptyCommentsToTheFileLimit",
         {[]
          {
              auto jpeg = writeJpeg(148, 83, JpegScript::baseline);
              // Each comment is a marker and a length of 2, which counts only its own two bytes.
              // The loop adds them while four more bytes still fit, so the file ends less than
              // four bytes short of the limit, with over twelve million segments.
              std::string comments;
              // The length of 4 is given because the literal holds a zero byte, at which a plain
              // conversion would stop.
              while (jpeg.size() + comments.size() + 4 <= largestFile)
                  comments += std::string("\xff\xfe\0\2", 4);
              // Offset 2 is just past the marker that opens a JPEG.
              return jpeg.insert(2, comments);
          },
          false}},
        {"jpegOfFillBytesToTheFileLimit",
         {[]
          {
              auto jpeg = writeJpeg(148, 83, JpegScript::baseline);
              // A JPEG may have any number of 0xff bytes before a marker. These bring the file to
              // the limit exactly.
              return jpeg.insert(2, std::string(largestFile - jpeg.size(), '\xff'));
          },
          false}},
        {"jpegOfStrayBytesToTheFileLimit",
         {[]
          {
              auto jpeg = writeJpeg(148, 83, JpegScript::baseline);
              // Placed before the first Huffman table's marker. As 0x55 cannot begin a marker, a
              // decoder has to step over every one of these bytes to find the next segment.
              return jpeg.insert(jpeg.find("\xff\xc4"), std::string(largestFile - jpeg.size(), '\x55'));
          },
          false}},
        {"pngOfNoise", {[] { return writePng({.width = width, .height = height, .noise = true}); }}},
        {"pngInterlacedOfNoise",
         {[] { return writePng({.width = width, .height = height, .interlaced = true, .noise = true}); }}},
        {"png16BitsOfNoise",
         {[] { return writePng({.width = width, .height = height, .bitDepth = 16, .noise = true}); }}},
        {"png16BitsInterlacedOfNoise", {[] {
             return writePng({.width = width, .height = height, .bitDepth = 16, .interlaced = true, .noise = true});
         }}},
        {"pngOfZerosAfterItsRowsToTheFileLimit",
         {[] { return writePngWithZerosAfterRows(148, 83, largestFile - 4096); }}},
        {"pngOfATextChunkToTheFileLimit",
         {[]
          {
              // A tEXt chunk is a keyword, a zero byte and the text. The zero is added as a string
              // of its own, since one inside the literal would cut it short. The 8192 bytes held
              // back leave room for the rest of the file.
              return withChunkAfterHeader(writePng({.width = 148, .height = 83}), "tEXt",
                                          "Comment" + std::string(1, '\0') + std::string(largestFile - 8192, 'a'));
          }}},
        {"pngOfEmptyChunksToTheFileLimit",
         {[] { return withEmptyChunks(writePng({.width = 148, .height = 83}), largestFile - 4096); }, false}},
        {"gifOfEmptyExtensionsToTheFileLimit",
         {[]
          {
              auto gif = writeGif(1, 1);
              std::string extensions;
              // Each turn adds an empty comment extension of three bytes: the introducer, the
              // label and the zero that ends its data.
              while (extensions.size() + 4096 < largestFile)
                  extensions += std::string("!\xfe\0", 3);
              // Past the 13 bytes of header and screen descriptor and a colour table of 256
              // entries of three bytes, so at 781. The offset holds only while writeGif writes a
              // table of that size.
              return gif.insert(13 + 3 * 256, extensions);
          }}},
        {"gifOfNoise", {[] { return writeGif(width, height); }}},
        {"gifInterlacedOfNoise", {[] { return writeGif(width, height, true); }}},
        {"gifOfClearCodesToTheFileLimit", {[] { return writeGifOfClearCodes((largestFile - 4096) / 256 * 255); }}}};
    return pictures;
}

/** Target, on the message thread or a download's: about 0.25 s at most. */
void decode(benchmark::State& state, const std::string& name)
{
    const auto& picture = getPictures().at(name);
    // Made and copied before any decoding, so that neither counts towards the time.
    const auto made = picture.make();
    const juce::MemoryBlock bytes(made.data(), made.size());
    std::size_t peak = 0;
    bool decoded = false;

    {
        // One decoding apart from the timed ones gives the verdict and the peak, so the counter is
        // gone before the timing starts.
        const AllocationCounter allocations;
        decoded = decodeImage(bytes).isValid();
        peak = allocations.getPeakHeldBytes();
    }

    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(decodeImage(bytes).getWidth());

    // The capitals make a verdict that differs from the table stand out among the results.
    state.SetLabel(decoded == picture.shouldDecode
                       ? (decoded ? "decoded" : "refused")
                       : (decoded ? "DECODED, SHOULD BE REFUSED" : "REFUSED, SHOULD DECODE"));

    state.counters["fileMB"] = static_cast<double>(made.size()) / (1 << 20);
    state.counters["peakMB"] = static_cast<double>(peak) / (1 << 20);
}

// Only the side effect of the initialiser matters: it runs before main, so the benchmarks are
// known when the library looks for those to run. The name is passed by value to each one.
[[maybe_unused]] const auto registered = []
{
    for (const auto& [name, picture] : getPictures())
        benchmark::RegisterBenchmark(name.c_str(), decode, name)->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
} // namespace ostrel::test
