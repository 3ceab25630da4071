#include "images/ImageDecoder.h"
#include "images/JpegScanBudget.h"
#include "tests/images/jpegs/JpegFiles.h"

#include <benchmark/benchmark.h>

namespace ostrel::test
{
namespace
{
/** The largest pictures that content has. */
constexpr int width = 2192, height = 1292;

enum class Jpeg
{
    baseline,
    progressive,
    /** libjpeg's progression with every channel at full resolution and every coefficient holding data: the costliest
        file that a common encoder writes. */
    progressiveOfNoise,
    /** The costliest file that the budget lets through: every channel at full resolution, every coefficient read in as
        many passes as are let through, in as many scans. */
    worstAdmitted,
    /** The same, of noise. */
    worstAdmittedOfNoise,
    /** The same as worstAdmitted with one scan more, refused when it comes. */
    pastScanLimit,
    /** libjpeg's progression with its last scan repeated a hundred times, refused at the first repeat. */
    lastScanRepeated
};

std::string makeJpeg(Jpeg kind)
{
    const JpegStyle worst{.fullResolution = true};
    const JpegStyle worstOfNoise{.detail = JpegDetail::noise, .fullResolution = true};
    const auto makeWorst = [](int numScans) { return makeProgression(JpegChannels::colour, maxJpegPasses, numScans); };

    switch (kind)
    {
        case Jpeg::baseline:
            return writeJpeg(width, height, JpegScript::baseline);
        case Jpeg::progressive:
            return writeJpeg(width, height, JpegScript::progressive);
        case Jpeg::progressiveOfNoise:
            return writeJpeg(width, height, JpegScript::progressive, worstOfNoise);
        case Jpeg::worstAdmitted:
            return writeJpeg(width, height, makeWorst(maxJpegScans), worst);
        case Jpeg::worstAdmittedOfNoise:
            return writeJpeg(width, height, makeWorst(maxJpegScans), worstOfNoise);
        case Jpeg::pastScanLimit:
            return writeJpeg(width, height, makeWorst(maxJpegScans + 1), worst);
        case Jpeg::lastScanRepeated:
            return repeatScan(writeJpeg(width, height, JpegScript::progressive), -1, 100);
    }

    return {};
}

/** Target, on the message thread or a download's: about 0.2 s at most. Noise at full quality and full resolution of
    colour misses it, in libjpeg's own progression as well as at the edge of the budget. */
void decodeJpeg(benchmark::State& state, Jpeg kind)
{
    const auto jpeg = makeJpeg(kind);
    const juce::MemoryBlock bytes(jpeg.data(), jpeg.size());
    const auto shouldDecode = kind != Jpeg::pastScanLimit && kind != Jpeg::lastScanRepeated;

    for ([[maybe_unused]] const auto iteration : state)
        if (decodeImage(bytes).isValid() != shouldDecode)
            state.SkipWithError(shouldDecode ? "The picture was refused" : "The picture was decoded");

    state.counters["megabytes"] = static_cast<double>(jpeg.size()) / (1024 * 1024);
}

BENCHMARK_CAPTURE(decodeJpeg, baseline, Jpeg::baseline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, progressive, Jpeg::progressive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, progressiveOfNoise, Jpeg::progressiveOfNoise)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, worstAdmitted, Jpeg::worstAdmitted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, worstAdmittedOfNoise, Jpeg::worstAdmittedOfNoise)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, pastScanLimit, Jpeg::pastScanLimit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, lastScanRepeated, Jpeg::lastScanRepeated)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace ostrel::test
