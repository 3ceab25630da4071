#include "content/files/ContentLocations.h"
#include "images/ImageHeader.h"
#include "images/MRImagesContainer.h"
#include "tests/content/items/LargePictures.h"
#include "tests/content/items/TinyItems.h"
#include "tests/support/ResourceUse.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tests/ui/driver/HoldTimer.h"
#include "tests/ui/driver/User.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"
#include "ui/editor/browser/ContentTile.h"
#include "ui/widgets/look/Palette.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace ostrel
{
namespace
{
constexpr int numTiles = 6;
constexpr double megabyte = 1024.0 * 1024.0;

/** The largest picture that is decoded at all, as wide as it may be. */
constexpr int largestWidth = PictureLimits::side;
constexpr int largestHeight = static_cast<int>(PictureLimits::pixels / PictureLimits::side);

juce::String nameTile(int index)
{
    return "Large " + juce::String(index + 1);
}

/** Copies of a factory headphone emulation in the user's folder, each with the same picture file as its tile. */
void installTiles(const juce::File& picture)
{
    const auto original = findItemFolders(getFactoryContentFolder(eDCType::Headphones))[0];

    for (int index = 0; index < numTiles; ++index)
    {
        const auto copy =
            getUserContentFolder(eDCType::Headphones).getChildFile(juce::String(40000 + index) + "_Large");
        original.copyDirectoryTo(copy);
        const auto description = juce::JSON::parse(copy.getChildFile("Description.json"));
        auto* object = description.getDynamicObject();
        object->setProperty("ID", 40000 + index);
        object->setProperty("Sort", 100 + index);
        object->setProperty("Name", nameTile(index));
        object->setProperty("TileImage", picture.getFileName());
        copy.getChildFile("Description.json").replaceWithText(juce::JSON::toString(description));

        // A link rather than a copy: each folder is an item of its own to the library, and the disk holds one file.
        std::filesystem::create_hard_link(picture.getFullPathName().toStdString(),
                                          copy.getChildFile(picture.getFileName()).getFullPathName().toStdString());
    }
}

/** True once the middle of the tile shows something other than the plain motif of a picture that is not there. */
bool showsItsPicture(ContentTile& tile)
{
    const auto snapshot = tile.createComponentSnapshot(tile.getLocalBounds());
    return snapshot.getPixelAt(ContentTile::width / 2, ContentTile::pictureHeight / 2) != Palette::raised;
}

/** From the click that shows the headphone emulations until the six tiles are drawn, on a library whose six copies
    each have `picture` as their tile: `longest_hold_s`, the longest that a timer on the message thread had to wait;
    `peak_MB`, the most memory that the process held above what it held before, and `kept_MB`, what it still holds once
    they are drawn; `shown_s`, until the last was drawn, on average. With `fromOpening`, from the host's request for the
    editor, and the click as soon as the editor shows; else the click comes `pause` after the editor shows, as a
    person's does. */
void measureShowingTiles(benchmark::State& state, const juce::File& picture, bool fromOpening = false,
                         std::chrono::milliseconds pause = {})
{
    installTiles(picture);
    const test::Screen screen;
    double shownSeconds = 0.0;

    for (auto _ : state)
    {
        VeridomeAudioProcessor processor(VeridomeAudioProcessor::Role::plugIn, [](VeridomeAudioProcessor& owner)
                                         { return std::make_unique<VeridomeAudioProcessorEditor>(owner); });
        const auto opened = juce::Time::getMillisecondCounterHiRes();
        const std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
        test::User user(*editor);
        test::deliverMessages();
        if (pause.count() > 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(pause.count()));

        const auto residentBefore = test::getResidentBytes();
        test::resetPeakResidentBytes();
        const auto start = fromOpening ? opened : juce::Time::getMillisecondCounterHiRes();
        const test::HoldTimer timer;
        user.click("Headphones");

        const auto allShown = test::pumpUntil(
            [&]
            {
                for (int index = 0; index < numTiles; ++index)
                    if (auto* tile = test::findVisible<ContentTile>(*editor, nameTile(index));
                        tile == nullptr || !showsItsPicture(*tile))
                        return false;
                return true;
            },
            std::chrono::minutes(5));

        if (!allShown)
            return state.SkipWithError("The tiles never showed their pictures");

        const auto toMegabytes = [residentBefore](std::size_t bytes)
        { return static_cast<double>(bytes) / megabyte - static_cast<double>(residentBefore) / megabyte; };
        shownSeconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        state.counters["longest_hold_s"] = timer.getLongestHoldSeconds().value_or(-1.0);
        state.counters["peak_MB"] = toMegabytes(test::getPeakResidentBytes());
        state.counters["kept_MB"] = toMegabytes(test::getResidentBytes());
        processor.editorBeingDeleted(editor.get());
    }

    state.counters["shown_s"] = shownSeconds / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(picture.getSize()) / megabyte;
}

/** Target: the message thread held for under 0.25 s, and under 1 GB of memory in all. The editor opens on a library
    with six headphone emulations whose tiles are pictures of the largest size that is decoded, and shows them. */
void showLargeTiles(benchmark::State& state, test::PictureFormat format, test::PictureFill fill)
{
    const test::Sandbox sandbox;
    test::useFactoryContent();
    const auto picture =
        test::getSandboxFolder().getChildFile(format == test::PictureFormat::png ? "Large.png" : "Large.jpg");
    if (!test::writeLargePicture(picture, format, largestWidth, largestHeight, fill, 0x3080c0))
        return state.SkipWithError("The picture could not be written");

    measureShowingTiles(state, picture);
}

/** Target: the same. The tiles are drawings, each of which holds a picture of 2560 x 1440 pixels, the most that a
    drawing's pictures may have, which fills it. */
void showDrawnTiles(benchmark::State& state, test::PictureFormat format)
{
    const test::Sandbox sandbox;
    test::useFactoryContent();
    const auto picture = test::getSandboxFolder().getChildFile("Inside.picture");
    const auto drawing = test::getSandboxFolder().getChildFile("Large.svg");
    constexpr int width = 2560, height = 1440;
    juce::MemoryBlock bytes;
    if (!test::writeLargePicture(picture, format, width, height, test::PictureFill::flat, 0x3080c0)
        || !picture.loadFileAsData(bytes))
        return state.SkipWithError("The picture could not be written");

    const auto mime = format == test::PictureFormat::png ? "image/png" : "image/jpeg";
    const auto link = test::makeDataLink(mime, std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()));
    drawing.replaceWithText(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                            R"( width="148" height="84" viewBox="0 0 148 84"><image width="148" height="84")"
                            R"( xlink:href=")"
                            + link + R"("/></svg>)");
    measureShowingTiles(state, drawing);
}

/** Target: as soon as when this process drew them. The tiles are plain drawings: a square, a circle and a word. With
    `pause_ms`, the click comes that long after the editor shows, as a person's does: by then a new library's worker has
    looked at the fonts. */
void showPlainDrawnTiles(benchmark::State& state)
{
    const test::Sandbox sandbox;
    test::useFactoryContent();
    const auto drawing = test::getSandboxFolder().getChildFile("Plain.svg");
    drawing.replaceWithText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">)"
                            R"(<rect width="160" height="90" fill="#d02020"/><circle cx="80" cy="45" r="30")"
                            R"( fill="#2040e0"/><text x="10" y="80" font-size="14" fill="#ffffff">Room</text></svg>)");
    measureShowingTiles(state, drawing, state.range(0) != 0, std::chrono::milliseconds(state.range(1)));
}

using enum test::PictureFormat;
using enum test::PictureFill;
BENCHMARK_CAPTURE(showLargeTiles, flatPng, png, flat)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(showLargeTiles, noisePng, png, noise)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(showLargeTiles, noiseBaselineJpeg, baselineJpeg, noise)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(showLargeTiles, noiseProgressiveJpeg, progressiveJpeg, noise)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(showPlainDrawnTiles)
    ->ArgNames({"fromOpening", "pause_ms"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 250})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(showDrawnTiles, flatPng, png)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(showDrawnTiles, flatProgressiveJpeg, progressiveJpeg)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace
} // namespace ostrel

namespace ostrel
{
namespace
{
/** Target: under 0.1 s. Loading an item, which the message thread does for a finished download, reads the header of
    each of its pictures: here a JPEG of the largest file that is decoded, all of it empty segments before its frame.
    `pictures_per_second` gives the rate. */
void readHeaderOfLargestJpeg(benchmark::State& state)
{
    const test::Sandbox sandbox;
    const auto folder = test::getSandboxFolder().getChildFile("1_Item");
    const auto file = folder.getChildFile("Tile.jpg");
    constexpr std::size_t fileBytes = 256 * 1024 * 1024;
    {
        folder.createDirectory();
        juce::FileOutputStream stream(file);
        stream.write("\xff\xd8", 2);
        const std::string emptyComments = []
        {
            std::string segments;
            for (int i = 0; i < 16384; ++i)
                segments += std::string("\xff\xfe\x00\x02", 4);
            return segments;
        }();
        for (std::size_t written = 2; written + emptyComments.size() < fileBytes; written += emptyComments.size())
            stream.write(emptyComments.data(), emptyComments.size());
        stream.write("\xff\xc0\x00\x11\x08\x00\x10\x00\x10", 9);
    }

    for (auto _ : state)
    {
        MRImagesContainer store;
        benchmark::DoNotOptimize(store.loadImagesFromFolder(folder));
    }

    state.counters["file_MB"] = static_cast<double>(file.getSize()) / megabyte;
}
BENCHMARK(readHeaderOfLargestJpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
} // namespace ostrel
