/*
 * Benchmarks block processors by CPU load and by how evenly that load falls on the blocks. A
 * stopwatch per contestant plays turns of the same noise, and each iteration of the benchmark is
 * one turn. A turn adds one load, one raw peak and one duration per block, from which the report
 * takes medians once the iterations are over. In a comparison, both peers must first reproduce the
 * response they were given, after which the contestants take turns within each iteration.
 */
#include "bench/peers/Comparison.h"

#include <chrono>
#include <ctime>
#include <malloc.h>
#include <numeric>
#include <thread>

namespace ostrel::bench
{

namespace
{

using Clock = std::chrono::steady_clock;

/** About ten seconds flat out and one second paced, in whole cycles of any partition size: block n of every turn has
    the same work to do. */
constexpr int getSamplesPerTurn(Pacing pacing)
{
    // Flat out that is 491,520 samples, or 960 blocks of 512; paced it is 49,152, or 96 such
    // blocks.
    return (pacing == Pacing::flatOut ? 60 : 6) * 8192;
}

// Takes its own copy, because the selection reorders the values. They must not be empty and
// `percent` must be below 100, so that the index stays inside: 99 of 960 values gives index 950,
// and of 6 values index 5, the largest.
double getPercentile(std::vector<double> values, std::size_t percent)
{
    const auto found = values.begin() + values.size() * percent / 100;
    std::ranges::nth_element(values, found);
    return *found;
}

// With an even count this is the upper of the middle two: index 2 of four values.
double getMedian(const std::vector<double>& values)
{
    return getPercentile(values, 50);
}

double getPeakToMean(const std::vector<double>& durations)
{
    const auto mean = std::reduce(durations.begin(), durations.end()) / static_cast<double>(durations.size());
    return getPercentile(durations, 99) / mean;
}

/** When block `index` of a turn in real time is due. One that is late starts at once, and the blocks after it keep
    their times, as a sound card's do. */
Clock::time_point getDueTime(Clock::time_point turnStart, std::size_t index, int blockSize)
{
    // Counted from the start of the turn, so rounding and late wake-ups don't add up: block 3 of
    // 512 samples is due after 32 ms.
    const auto seconds = static_cast<double>(index) * blockSize / sampleRate;
    return turnStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/** Times one contestant, a turn at a time. */
class Stopwatch
{
public:
    Stopwatch(int blockSize, ProcessBlock processBlock, Pacing blockPacing = Pacing::flatOut)
        : process(std::move(processBlock)), pacing(blockPacing), samplesPerTurn(getSamplesPerTurn(pacing)),
          noise(2, blockSize), block(2, blockSize), durationsByBlock(samplesPerTurn / blockSize)
    {
        // The fixed seed gives every contestant of a block size the same noise.
        juce::Random random(1);

        for (int channel = 0; channel < noise.getNumChannels(); ++channel)
            std::generate_n(noise.getWritePointer(channel), blockSize, [&] { return random.nextFloat() - 0.5f; });
    }

    void playTurn()
    {
        const juce::ScopedNoDenormals noDenormals;
        std::vector<double> durations(durationsByBlock.size());
        // Processor time of the whole process, so a contestant's helper threads count and sleeping
        // doesn't.
        const auto cpuAtStart = std::clock();
        const auto turnStart = Clock::now();

        for (std::size_t i = 0; i < durations.size(); ++i)
        {
            // Processing overwrites the block, so it is filled afresh, outside the block's own
            // timing but within the turn's CPU time.
            block.makeCopyOf(noise, true);
            const auto start = Clock::now();
            process(block);
            durations[i] = std::chrono::duration<double>(Clock::now() - start).count();

            // The wait also follows the last block, so work that other threads still do in its
            // time slot is counted too.
            if (pacing == Pacing::realTime)
                std::this_thread::sleep_until(getDueTime(turnStart, i + 1, block.getNumSamples()));
        }

        const auto cpuSeconds = static_cast<double>(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
        // CPU seconds over audio seconds: 0.1024 s for 491,520 samples is 0.01, or 1% of a core.
        loads.push_back(cpuSeconds * sampleRate / samplesPerTurn);
        rawPeaks.push_back(getPeakToMean(durations));

        for (std::size_t i = 0; i < durations.size(); ++i)
            durationsByBlock[i].push_back(durations[i]);
    }

    double getCorePercent() const { return 100.0 * getMedian(loads); }

    void report(benchmark::State& state) const
    {
        // An interruption that hits a block in one turn of three drops out, as 1, 1 and 9 give 1,
        // while work that falls on the same block in every turn stays. Needs at least one turn
        // played.
        std::vector<double> typicalDurations;
        std::ranges::transform(durationsByBlock, std::back_inserter(typicalDurations), getMedian);

        state.counters["core%"] = getCorePercent();
        state.counters["p99/mean"] = getPeakToMean(typicalDurations);
        state.counters["raw_p99/mean"] = getMedian(rawPeaks);
    }

private:
    ProcessBlock process;
    // Declared before `samplesPerTurn`, which in turn precedes `durationsByBlock`: each is
    // initialised from the one before.
    Pacing pacing;
    int samplesPerTurn;
    juce::AudioBuffer<float> noise, block;
    std::vector<std::vector<double>> durationsByBlock;
    std::vector<double> loads, rawPeaks;
};

/** Whether an impulse on both inputs gives the sum of their responses, from the first sample to the last. */
bool convolvesWith(const BinauralResponse& response, int blockSize, const ProcessBlock& process)
{
    constexpr float tolerance = 1.0e-4f;
    juce::AudioBuffer<float> block(2, blockSize);

    for (int start = 0; start + blockSize <= response[0].getNumSamples(); start += blockSize)
    {
        block.clear();

        for (int input = 0; input < 2; ++input)
            block.setSample(input, 0, start == 0 ? 1.0f : 0.0f);

        process(block);

        // Subtracting both inputs' responses leaves only the error. The first block is compared
        // with the start of the response, so a convolver that adds latency fails.
        for (const auto& expected : response)
            for (int ear = 0; ear < 2; ++ear)
                block.addFrom(ear, 0, expected, ear, start, blockSize, -1.0f);

        if (block.getMagnitude(0, blockSize) > tolerance)
            return false;
    }

    return true;
}

/** A processor that does nothing, as a plug-in would that passes its audio on. */
void leaveAsItIs(juce::AudioBuffer<float>& block)
{
    // Makes the compiler assume that the samples are read and changed, so it can't drop the
    // copying that this contestant is there to measure.
    benchmark::DoNotOptimize(block.getArrayOfWritePointers());
    benchmark::ClobberMemory();
}

} // namespace

void measureBlocks(benchmark::State& state, int blockSize, const ProcessBlock& process)
{
    Stopwatch ours(blockSize, process);

    for ([[maybe_unused]] auto iteration : state)
        ours.playTurn();

    ours.report(state);
}

void compareWithPeers(benchmark::State& state, const BinauralResponse& response, int blockSize,
                      const ProcessBlock& process, Pacing pacing)
{
    const auto zitaConvolver = makeZitaConvolver(response, blockSize);
    const auto juceConvolver = makeJuceConvolver(response, blockSize, sampleRate);

    if (!convolvesWith(response, blockSize, zitaConvolver) || !convolvesWith(response, blockSize, juceConvolver))
        return state.SkipWithError("A peer does not compute the convolution");

    // All four get the same pacing, so the harness's share is alike in each figure.
    Stopwatch ours(blockSize, process, pacing), zitaPeer(blockSize, zitaConvolver, pacing),
        jucePeer(blockSize, juceConvolver, pacing), nothing(blockSize, leaveAsItIs, pacing);

    for ([[maybe_unused]] auto iteration : state)
    {
        ours.playTurn();

        // Keeps the peers out of the benchmark's own time; the counters come from the stopwatches.
        // Taking turns in each iteration spreads slow changes of the machine over all contestants.
        state.PauseTiming();
        zitaPeer.playTurn();
        jucePeer.playTurn();
        nothing.playTurn();
        state.ResumeTiming();
    }

    ours.report(state);
    state.counters["zita%"] = zitaPeer.getCorePercent();
    state.counters["juce%"] = jucePeer.getCorePercent();
    state.counters["nothing%"] = nothing.getCorePercent();
    // Below 1 the measured code is the cheaper: 2% against peers at 4% and 5% gives 0.5.
    state.counters["vs_peer"] = ours.getCorePercent() / std::min(zitaPeer.getCorePercent(), jucePeer.getCorePercent());
}

double getHeapMegabytes()
{
    // Large allocations that malloc maps separately are missing from `uordblks`, so `hblkhd` adds
    // them.
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1.0e6;
}

} // namespace ostrel::bench
