/*
 * Measures the whole processor the way a host drives it: its block callback against two other
 * convolvers, how long it takes to construct, and how much heap it holds while playing. Each
 * benchmark first sets up a sandbox, then JUCE, then the content on disk, and only then a
 * processor, because the processor is to find that content when it is constructed. startPlaying
 * turns a processor into the plain callback that the measuring helpers time.
 */
#include "bench/peers/Comparison.h"
#include "constants/StateKeys.h"
#include "processor/VeridomeAudioProcessor.h"
#include "storage/Locations.h"
#include "tests/host/Playing.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Sandbox.h"

namespace ostrel::bench
{
namespace
{

using Role = VeridomeAudioProcessor::Role;

constexpr int secondsPlayed = 40;
// The decay is in samples, so twice the sample rate gives two seconds.
constexpr test::RoomShape twoSecondRoom{
    .order = 5, .earlyPartitionCount = 32, .latePartitionCount = 45, .decayLength = 2.0 * sampleRate};

/** Prepares the processor, waits until its room has faded in, and returns its callback. */
ProcessBlock startPlaying(juce::AudioProcessor& processor, int blockSize)
{
    test::prepare(processor, sampleRate, blockSize);
    test::playUntilSteady(processor);

    // The callback holds only a reference, so the processor must outlive it. The MIDI buffer is
    // kept in the lambda, which is mutable because processBlock takes the buffer by non-const
    // reference.
    return [&processor, noMidi = juce::MidiBuffer()](juce::AudioBuffer<float>& block) mutable
    { processor.processBlock(block, noMidi); };
}

/** Wanted: vs_peer at most 1.25, p99/mean at most 3. */
void chainAgainstPeers(benchmark::State& state, Pacing pacing)
{
    // Locals are destroyed in reverse order, so the processor goes before JUCE shuts down, and the
    // sandbox goes last.
    const test::Sandbox sandbox;
    const juce::ScopedJuceInitialiser_GUI messages;
    test::installTestContent(twoSecondRoom);

    const auto blockSize = static_cast<int>(state.range());
    VeridomeAudioProcessor processor(Role::plugIn);
    // The peers get the response of the same room that was installed above, so all convolve alike.
    compareWithPeers(state, test::computeRoomResponse({}, twoSecondRoom), blockSize, startPlaying(processor, blockSize),
                     pacing);
}

/** Wanted: under 300 ms. */
void constructWithFactoryContent(benchmark::State& state)
{
    const test::Sandbox sandbox;
    const juce::ScopedJuceInitialiser_GUI messages;
    test::useFactoryContent();

    for ([[maybe_unused]] auto iteration : state)
    {
        // The optional lets the destructor run at a chosen point, while the clock is paused, so
        // that only construction is timed.
        std::optional<VeridomeAudioProcessor> processor(std::in_place, Role::plugIn);
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}

/** Wanted: under 1 s. Sixteen presets shared from elsewhere, each of 31 MB: a state that restores, then 90,000 empty
    elements of 350 bytes, which no reader keeps. */
void constructWithLargeSharedPresets(benchmark::State& state)
{
    const test::Sandbox sandbox;
    const juce::ScopedJuceInitialiser_GUI messages;
    test::useFactoryContent();

    {
        VeridomeAudioProcessor first(Role::plugIn);
        auto preset = std::make_unique<juce::XmlElement>(PresetKeys::plugInPreset);
        preset->addChildElement(first.getStateXmlHandler().createStateXml(true).release());
        auto text = preset->toString().toStdString();
        // The last closing tag is the root's, so the padding lands inside the preset, behind the
        // complete state.
        const auto end = text.rfind("</");
        // 8 + 340 + 2 characters make 350 bytes; 90,000 of them make 31.5 million.
        const auto element = "<Padding" + std::string(340, ' ') + "/>";
        std::string padding;
        for (int i = 0; i < 90'000; ++i)
            padding += element;
        text.insert(end, padding);

        for (int i = 0; i < 16; ++i)
            getPresetsFolder()
                .getChildFile("Shared " + juce::String(i) + ".xml")
                .replaceWithData(text.data(), text.size());
    }

    for ([[maybe_unused]] auto iteration : state)
    {
        std::optional<VeridomeAudioProcessor> processor(std::in_place, Role::plugIn);
        state.PauseTiming();
        state.counters["presets"] = static_cast<double>(processor->getPresetsManager().getPresets().size());
        processor.reset();
        state.ResumeTiming();
    }
}

/** Wanted: under 100 MB. */
void playFactoryContent(benchmark::State& state)
{
    const test::Sandbox sandbox;
    const juce::ScopedJuceInitialiser_GUI messages;
    test::useFactoryContent();

    // Taken before construction, so the difference covers the processor but not the setup above.
    const auto heapAtStart = getHeapMegabytes();
    VeridomeAudioProcessor processor(Role::plugIn);
    measureBlocks(state, 128, startPlaying(processor, 128));
    state.counters["MB"] = getHeapMegabytes() - heapAtStart;
}

void atHostBlocks(benchmark::internal::Benchmark* run)
{
    run->Unit(benchmark::kMillisecond)->ArgName("block")->Arg(64)->Arg(128)->Arg(512);
}

BENCHMARK_CAPTURE(chainAgainstPeers, flatOut, Pacing::flatOut)->Apply(atHostBlocks)->Iterations(secondsPlayed);
BENCHMARK_CAPTURE(chainAgainstPeers, paced, Pacing::realTime)->Apply(atHostBlocks)->Iterations(pacedTurns);
// Wall-clock time includes waiting on the disk or other threads, which this thread's CPU time
// would miss.
BENCHMARK(constructWithFactoryContent)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(constructWithLargeSharedPresets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(playFactoryContent)->Unit(benchmark::kMillisecond)->Iterations(secondsPlayed);

} // namespace
} // namespace ostrel::bench
