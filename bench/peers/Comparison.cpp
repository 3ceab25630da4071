#include "bench/peers/Comparison.h"

#include <chrono>
#include <ctime>
#include <numeric>

namespace ostrel::bench
{

namespace
{

using Clock = std::chrono::steady_clock;

/** Long enough that the cold caches at the start of a turn stay out of the 99th percentile. */
constexpr int secondsPerTurn = 10;

double getPercentile(std::vector<double> values, std::size_t percent)
{
    const auto found = values.begin() + values.size() * percent / 100;
    std::ranges::nth_element(values, found);
    return *found;
}

/** Times one contestant, a turn at a time. Figures are medians over the turns, so that a moment in which
    the machine was busy with something else does not count. */
class Stopwatch
{
public:
    Stopwatch(int blockSize, ProcessBlock processBlock)
        : process(std::move(processBlock)), noise(2, blockSize), block(2, blockSize),
          durations(secondsPerTurn * sampleRate / blockSize)
    {
        juce::Random random(1);

        for (int channel = 0; channel < noise.getNumChannels(); ++channel)
            std::generate_n(noise.getWritePointer(channel), blockSize, [&] { return random.nextFloat() - 0.5f; });
    }

    void playTurn()
    {
        const juce::ScopedNoDenormals noDenormals;
        const auto cpuAtStart = std::clock();

        for (auto& duration : durations)
        {
            block.makeCopyOf(noise, true);
            const auto start = Clock::now();
            process(block);
            duration = std::chrono::duration<double>(Clock::now() - start).count();
        }

        const auto cpuSeconds = static_cast<double>(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
        const auto blockCount = static_cast<double>(durations.size());
        loads.push_back(cpuSeconds * sampleRate / (blockCount * block.getNumSamples()));
        peaks.push_back(getPercentile(durations, 99) * blockCount / std::reduce(durations.begin(), durations.end()));
    }

    double getCorePercent() const { return 100.0 * getPercentile(loads, 50); }

    void report(benchmark::State& state) const
    {
        state.counters["core%"] = getCorePercent();
        state.counters["p99/mean"] = getPercentile(peaks, 50);
    }

private:
    ProcessBlock process;
    juce::AudioBuffer<float> noise, block;
    std::vector<double> durations, loads, peaks;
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

        for (const auto& expected : response)
            for (int ear = 0; ear < 2; ++ear)
                block.addFrom(ear, 0, expected, ear, start, blockSize, -1.0f);

        if (block.getMagnitude(0, blockSize) > tolerance)
            return false;
    }

    return true;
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
                      const ProcessBlock& process)
{
    const auto zitaConvolver = makeZitaConvolver(response, blockSize);
    const auto juceConvolver = makeJuceConvolver(response, blockSize, sampleRate);

    if (!convolvesWith(response, blockSize, zitaConvolver) || !convolvesWith(response, blockSize, juceConvolver))
        return state.SkipWithError("A peer does not compute the convolution");

    Stopwatch ours(blockSize, process), zitaPeer(blockSize, zitaConvolver), jucePeer(blockSize, juceConvolver);

    for ([[maybe_unused]] auto iteration : state)
    {
        ours.playTurn();

        state.PauseTiming();
        zitaPeer.playTurn();
        jucePeer.playTurn();
        state.ResumeTiming();
    }

    ours.report(state);
    state.counters["zita%"] = zitaPeer.getCorePercent();
    state.counters["juce%"] = jucePeer.getCorePercent();
    state.counters["vs_peer"] = ours.getCorePercent() / std::min(zitaPeer.getCorePercent(), jucePeer.getCorePercent());
}

} // namespace ostrel::bench
