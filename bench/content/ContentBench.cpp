/*
 * Times two heavy paths of the content code: loading a library of 900 items from disk, and
 * downloading and installing a package of about 100 MB from a server in the same process. Both
 * benchmarks write their files in a sandbox before the timed loop, then make a new loader or
 * downloader at each turn. The download also reports how far the peak of resident memory rose, as
 * Linux gives it under /proc.
 */
#include "content/VeridomeDCLoader.h"
#include "content/VeridomeDCParserDownloader.h"
#include "storage/Locations.h"
#include "tests/content/items/TinyItems.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tools/https/HttpsServer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <numeric>

namespace ostrel::test
{
namespace
{
constexpr int megabyte = 1024 * 1024;

/** Target: 200 spaces, 200 emulations and 500 compensations in under a second. */
void loadLargeLibrary(benchmark::State& state)
{
    constexpr int numItems = 200, numCompensations = 500, responseLength = 4096;
    const Sandbox sandbox;
    const auto root = getUserRootFolder();
    const std::vector response(responseLength, 0.01f);

    for (int id = 1; id <= numItems; ++id)
    {
        // Headphones take the ids 201 to 400, apart from the spaces' 1 to 200, although the
        // folders of both are named 1 to 200.
        auto headphones = makeHeadphones(numItems + id, "Headphones");
        headphones["HP_44100.wav"] = makeWav(response, 44100);
        headphones["HP_48000.wav"] = makeWav(response, 48000);
        writeItem(root.getChildFile("Headphones/" + juce::String(id)), headphones);
        writeItem(root.getChildFile("Spaces/" + juce::String(id)), makeSpace(id, "Space"));
    }

    std::vector<int> ids(numCompensations);
    // Ids 1000 to 1499, written as one bundle into a single folder.
    std::iota(ids.begin(), ids.end(), 1000);
    writeItem(root.getChildFile("Compensations"), makeBundle(ids, 1, responseLength));

    for (auto _ : state)
    {
        VeridomeDCLoader library;
        library.loadAllContent();

        if (state.range(0) != 0)
            library.registerContentImages();

        // A load that dropped items would look fast, so anything but 200 + 200 + 500 = 900 is an
        // error.
        if (library.getAllSpaces().size() + library.getAllHeadphones().size() + library.getAllCompensations().size()
            != 2 * numItems + numCompensations)
            state.SkipWithError("Items are missing");
    }
}

/** The most memory that the process has held since the mark was last reset. */
double getPeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    double kilobytes = 0.0;

    // Stops just past the label, so that the next read is its number, in kB. If the file cannot be
    // opened, the loop ends at once and the result is 0.
    while (status >> word && word != "VmHWM:")
        continue;

    status >> kilobytes;
    return kilobytes / 1024.0;
}

/** A room, and enough noise, which does not compress, to make 100 MB. */
juce::File writeLargePackage()
{
    auto files = makeSpace(1, "Large");
    auto& noise = files["Noise.bin"];
    noise.resize(100 * megabyte);
    // The fixed seed gives the same bytes at every run.
    juce::Random(1).fillBitsRandomly(noise.data(), noise.size());
    return writeItem(getSandboxFolder(), {{"large.zip", makeZip(files)}}).getChildFile("large.zip");
}

/** Target: the package adds under 30 MB of memory. The server runs in this process and counts too. */
void streamLargePackage(benchmark::State& state)
{
    const Sandbox sandbox;
    const auto package = toPath(writeLargePackage());
    tools::Certificate::forThisProcess().trustThrough(toPath(getSandboxFolder().getChildFile("trusted.pem")));
    const tools::HttpsServer server([&](const tools::HttpRequest&) { return tools::HttpReply::file(package); });

    SpaceContentDescription listed;
    listed.ID = 1;

    // Must follow the writing of the package, whose 100 MB of noise in memory would otherwise set
    // the peak and hide what the download adds. The temporary stream closes at the end of the
    // statement, so the reset is written before the mark is read.
    std::ofstream("/proc/self/clear_refs") << "5"; // Resets the peak.
    const auto before = getPeakMegabytes();

    for (auto _ : state)
    {
        VeridomeDCParserDownloader downloader;
        juce::StringArray errors;
        std::vector<DownloadResult> results;

        // The order matters: a start that does not return 0 skips the wait, and a wait that fails
        // skips the look at results[0], which would not exist.
        if (downloader.startDownload(listed.ID, eDCType::Spaces, server.getUrl("/large.zip"), errors, listed) != 0
            || !waitUntil([&] { return !(results = downloader.takeResults()).empty(); }) || !results[0].success)
            state.SkipWithError("The package was not installed");
    }

    state.counters["addedMegabytes"] = getPeakMegabytes() - before;
}

BENCHMARK(loadLargeLibrary)->ArgName("withPictures")->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(streamLargePackage)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
} // namespace ostrel::test
