#include "images/DrawingFile.h"
#include "images/DrawingWorker.h"
#include "images/DrawnDrawing.h"
#include "tests/images/WorkerDrawings.h"
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
namespace
{
/** The two sizes of a tile, on displays of single and double density, as the store asks for them. */
const std::vector<MultiResImage::Size> tileSizes{{296, 168}, {592, 336}};

/** A drawing in a file of the benchmark's own sandbox. */
struct DrawingOnDisk
{
    explicit DrawingOnDisk(const std::string& text) { file.replaceWithData(text.data(), text.size()); }

    const juce::ScopedJuceInitialiser_GUI framework;
    const test::Sandbox sandbox;
    const juce::File file = test::getSandboxFolder().getChildFile("Tile.svg");
};

/** As the decoding thread drew a drawing before the worker: read, parsed and drawn in this process. */
void inThisProcess(benchmark::State& state, const std::string& text)
{
    const DrawingOnDisk drawing(text);
    for (auto _ : state)
    {
        const auto parsed = loadDrawingFile(drawing.file);
        if (parsed == nullptr)
            return state.SkipWithError("The drawing was refused");
        for (const auto size : tileSizes)
            benchmark::DoNotOptimize(rasterizeDrawing(*parsed, size));
    }
}

/** Drawn by one worker that is kept from turn to turn, as the store keeps it. */
void inTheWorker(benchmark::State& state, const std::string& text, bool drawn)
{
    const DrawingOnDisk drawing(text);
    DrawingWorker worker;
    if (!worker.draw(drawing.file, tileSizes, {}).has_value() && drawn)
        return state.SkipWithError("The worker did not draw");

    for (auto _ : state)
        if (worker.draw(drawing.file, tileSizes, {}).has_value() != drawn)
            return state.SkipWithError(drawn ? "The drawing was refused" : "The drawing was drawn");
}

/** Target: under 50 ms. The first drawing of a store, which starts a worker: a tile's plain drawing. */
void startAWorkerAndDrawAPlainTile(benchmark::State& state)
{
    const DrawingOnDisk drawing(test::makePlainDrawing());
    for (auto _ : state)
    {
        DrawingWorker worker;
        if (!worker.draw(drawing.file, tileSizes, {}).has_value())
            return state.SkipWithError("The worker did not draw");
    }
}

/** Target: as fast as in this process, within a few milliseconds. */
void plainTileInThisProcess(benchmark::State& state)
{
    inThisProcess(state, test::makePlainDrawing());
}

void plainTileInTheWorker(benchmark::State& state)
{
    inTheWorker(state, test::makePlainDrawing(), true);
}

/** Target: within the budget. 3,000 of the slow groups, which the budget admits with room, also on a busy machine. */
void costlyAdmittedInThisProcess(benchmark::State& state)
{
    inThisProcess(state, test::makeSlowDrawing(3'000));
}

void costlyAdmittedInTheWorker(benchmark::State& state)
{
    inTheWorker(state, test::makeSlowDrawing(3'000), true);
}

/** Target: refused within the budget and a worker's start. The drawing that takes the framework 10 s. */
void overTheBudgetInTheWorker(benchmark::State& state)
{
    inTheWorker(state, test::makeSlowDrawing(), false);
}

void overTheBudgetInThisProcess(benchmark::State& state)
{
    inThisProcess(state, test::makeSlowDrawing());
}

BENCHMARK(startAWorkerAndDrawAPlainTile)->Unit(benchmark::kMillisecond);
BENCHMARK(plainTileInThisProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(plainTileInTheWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(costlyAdmittedInThisProcess)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(costlyAdmittedInTheWorker)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(overTheBudgetInTheWorker)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(overTheBudgetInThisProcess)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
} // namespace ostrel
