/*
 * Measures the room stage while it plays and while it gets ready to play. The playing benchmarks
 * build a synthetic room, let a Stage load it and fade it in, and hand that stage to the shared
 * measuring functions block by block, so the loading stays out of the timing. The other two time
 * the rendering of a room's responses and the loading of responses through a cache that has been
 * used once already. The small functions near the end hold the settings that several registrations
 * share.
 */
#include "bench/peers/Comparison.h"
#include "dsp/room/SpatialWrapper.h"
#include "tests/dsp/rooms/MemoryRoomSource.h"
#include "tests/dsp/rooms/SyntheticRoom.h"

#include <malloc.h>

namespace ostrel::bench
{

namespace
{

// Iterations of the benchmarks registered through playing(); the paced one takes pacedTurns
// instead.
constexpr int turns = 9;
constexpr int twoSeconds = 2000;

/** Order 5, with 32 early partitions. */
test::SyntheticRoom makeRoom(std::int64_t milliseconds)
{
    constexpr int earlyLength = 32 * 64;
    const auto length = static_cast<int>(milliseconds * sampleRate / 1000);

    // The late count is the number of stretches of 2048 samples that cover the length, less the
    // first. At 48,000 samples a second, 2000 ms are 96,000 samples, and 95,999 / 2048 gives 46.
    return test::SyntheticRoom(1, {.order = 5,
                                   .earlyPartitionCount = 32,
                                   .latePartitionCount = (length - 1) / earlyLength,
                                   .decayLength = static_cast<double>(length)});
}

/** A room stage that has faded its room in. */
class Stage
{
public:
    explicit Stage(const test::SyntheticRoom& room, bool engineOn = false)
    {
        const auto source = std::make_shared<test::MemoryRoomSource>();
        source->setRoom(1, room.getInputs(), room.parameters);
        wrapper.setContentLibrary(source);
        wrapper.setOrder(5);
        wrapper.setEngineOn(engineOn);
        wrapper.select({.spaceId = 1, .playbackSystemId = 1});
        wrapper.prepare(sampleRate);

        // Blocks of silence are processed until the status is no longer switching, so that no
        // measurement includes the fade.
        for (juce::AudioBuffer<float> silence(2, 512); wrapper.getStatus() == SpatialWrapper::Status::switching;)
        {
            // Needed at each pass, because the stage writes its output over the block.
            silence.clear();
            (*this)(silence);
        }

        // Without this, a room that failed to load would be measured as a very cheap one.
        if (wrapper.getStatus() != SpatialWrapper::Status::playing)
            throw std::runtime_error("The room did not load");
    }

    // Works in place on the first two channels, which the block must have.
    void operator()(juce::AudioBuffer<float>& block)
    {
        wrapper.process(block.getArrayOfReadPointers(), block.getArrayOfWritePointers(), 2, block.getNumSamples());
    }

    // Public so that a benchmark can change a setting between blocks.
    SpatialWrapper wrapper;
};

/** Wanted: vs_peer at most 1, p99/mean at most 3. */
void roomAgainstPeers(benchmark::State& state, Pacing pacing)
{
    const auto room = makeRoom(twoSeconds);
    // The peers get the same room as one finished response, shaped with the parameters that the
    // stage is given.
    const auto response = test::shapeResponse(room.computeResponses(5), room.parameters, 1.0, sampleRate);
    Stage stage(room);
    compareWithPeers(state, response, static_cast<int>(state.range()), std::ref(stage), pacing);
}

/** Wanted: core% grows no faster than the length, and under 50 MB, render blocks and cache included. */
void roomByLength(benchmark::State& state)
{
    const auto room = makeRoom(state.range());
    // Read once the room exists, so that the memory it already holds is left out and what the
    // stage's constructor keeps is counted.
    const auto heapAtStart = getHeapMegabytes();
    Stage stage(room);
    state.counters["MB"] = getHeapMegabytes() - heapAtStart;
    measureBlocks(state, 128, std::ref(stage));
}

void roomWhileAmbienceMoves(benchmark::State& state)
{
    Stage stage(makeRoom(twoSeconds));
    juce::Random random(1);

    measureBlocks(state, 128,
                  [&](auto& block)
                  {
                      // A new gain from 0 up to 1 before every block, so the stage has a change to
                      // follow each time. The seed makes the sequence the same at every run.
                      stage.wrapper.setRoomGain(random.nextFloat());
                      stage(block);
                  });
}

/** Wanted: core% under 8. */
void realTimeEngine(benchmark::State& state)
{
    Stage stage(makeRoom(twoSeconds), true);
    measureBlocks(state, static_cast<int>(state.range()), std::ref(stage));
}

/** Wanted: under 250 ms at order 3 and 500 ms at order 5. */
void prerenderBothParts(benchmark::State& state)
{
    // The inputs are of order 5 even when the rendering is asked for order 3.
    const auto inputs = makeRoom(twoSeconds).getInputs();

    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(SpatialAudioPrerender(static_cast<int>(state.range())).prerenderBoth(inputs).value());
}

/** Wanted: under 25 ms. */
void loadCachedResponses(benchmark::State& state)
{
    const auto room = makeRoom(twoSeconds);
    const auto inputs = room.getInputs();
    RoomResponseCache cache;
    const auto load = [&] { SpatialAudioRenderDataLoader({}).load(inputs, room.parameters, cache, 1.0f, {}); };
    // The first load meets an empty cache and is not timed; the timed ones share the cache that it
    // leaves.
    load();

    for ([[maybe_unused]] auto iteration : state)
    {
        // Much of a real load is the first touch of fresh memory.
        state.PauseTiming();
        // Gives free heap pages back to the system. Otherwise the next load could reuse pages that
        // the last one had touched, and would seem quicker. The timer is paused so that the
        // trimming itself does not count.
        malloc_trim(0);
        state.ResumeTiming();

        load();
    }
}

void inMilliseconds(benchmark::internal::Benchmark* run)
{
    run->Unit(benchmark::kMillisecond);
}

void playing(benchmark::internal::Benchmark* run)
{
    run->Apply(inMilliseconds)->Iterations(turns);
}

void atHostBlocks(benchmark::internal::Benchmark* run)
{
    run->ArgName("block")->Arg(64)->Arg(128)->Arg(512);
}

BENCHMARK_CAPTURE(roomAgainstPeers, flatOut, Pacing::flatOut)->Apply(playing)->Apply(atHostBlocks);
// Leaves out playing(), which would set the iterations to nine.
BENCHMARK_CAPTURE(roomAgainstPeers, paced, Pacing::realTime)
    ->Apply(inMilliseconds)
    ->Iterations(pacedTurns)
    ->Apply(atHostBlocks);
BENCHMARK(roomByLength)->Apply(playing)->ArgName("ms")->Arg(250)->Arg(500)->Arg(1000)->Arg(twoSeconds);
BENCHMARK(roomWhileAmbienceMoves)->Apply(playing);
BENCHMARK(realTimeEngine)->Apply(playing)->ArgName("block")->Arg(64)->Arg(512);
BENCHMARK(prerenderBothParts)->Apply(inMilliseconds)->ArgName("order")->Arg(3)->Arg(5);
BENCHMARK(loadCachedResponses)->Apply(inMilliseconds);

} // namespace

} // namespace ostrel::bench
