/*
 * Measures three stages of the signal path one at a time: the equaliser, the headphone
 * compensation and the oversampler. Each benchmark prepares its stage once, outside the
 * measurement, then passes measureBlocks a function that processes a block of 128 samples in
 * place. The arguments set how much work the stage has, and for the first two they start at 0 to
 * give a base to compare with.
 */
#include "bench/peers/Comparison.h"
#include "dsp/eq/ParametricEQ.h"
#include "dsp/headphones/HeadphoneCompensationDSP.h"
#include "dsp/oversampling/OXInvOversampling.h"
#include "tests/dsp/StageSignals.h"

namespace ostrel::bench
{
namespace
{
constexpr int blockSize = 128;

// Answers every id with the same responses. The member is not const, so that a benchmark can fill
// it in before the stage asks.
struct OneResponse : HeadphoneResponseSource
{
    std::shared_ptr<const HeadphoneResponses> getHeadphonesResponses(juce::int64) const override { return responses; }
    std::shared_ptr<const HeadphoneResponses> getCompensationResponses(juce::int64) const override { return responses; }

    std::shared_ptr<HeadphoneResponses> responses = std::make_shared<HeadphoneResponses>();
};

void equaliser(benchmark::State& state)
{
    ParametricEQ eq;
    eq.prepare(sampleRate);

    for (int band = 0; band < state.range(0); ++band)
        eq.setBand(band, {.gain = 1.0f});

    measureBlocks(state, blockSize, [&](juce::AudioBuffer<float>& block) { eq.process(block); });
}

void compensation(benchmark::State& state)
{
    const auto length = static_cast<int>(state.range(0));
    // Declared before the stage, which is given its address, so that it is destroyed after it.
    OneResponse library;
    library.responses->at48000 = test::makeNoise(1, length);

    HeadphoneCompensationDSP stage;
    stage.setLibrary(&library);
    // With 0 taps the id is 0, and the run shows what the stage costs without a response of any
    // length.
    stage.setId(length > 0 ? 1 : 0);
    stage.prepareWithBlockSize({sampleRate, blockSize, 2}, static_cast<int>(state.range(1)));

    measureBlocks(state, blockSize,
                  [&](juce::AudioBuffer<float>& buffer)
                  {
                      test::Block block(buffer);
                      stage.processInBlocks(juce::dsp::ProcessContextReplacing<float>(block));
                  });
}

/** The figures are for 48,000 host samples a second: double or quadruple them for the true rate. */
void oversampler(benchmark::State& state)
{
    // One stage goes with a true rate of 96,000 samples a second and two with 192,000, hence the
    // doubling or quadrupling.
    OXInvOversampling stages(2, static_cast<size_t>(state.range(0)));
    stages.initProcessing(blockSize);

    measureBlocks(state, blockSize,
                  [&](juce::AudioBuffer<float>& block)
                  {
                      stages.processSamplesDown(block);
                      stages.processSamplesUp(block);
                  });
}

BENCHMARK(equaliser)->ArgName("bandsInUse")->Arg(0)->Arg(numEQBands)->Unit(benchmark::kMillisecond);
// Four runs, one for each pair of taps and latency.
BENCHMARK(compensation)
    ->ArgNames({"taps", "latency"})
    ->ArgsProduct({{0, 4096}, {0, 256}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(oversampler)->ArgName("stages")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace ostrel::bench
