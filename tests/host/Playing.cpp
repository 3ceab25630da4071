/*
 * Drives a processor block by block in the calling thread. prepare sets it up, play sends audio
 * through it and returns the result, and playUntilSteady repeats play until the output has
 * settled.
 */
#include "tests/host/Playing.h"

#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{

/** Plays the loop until the output has met the condition for longer than any fade lasts. */
void playUntilLasting(juce::AudioProcessor& processor, const Audio& loop,
                      const std::function<bool(const Audio&)>& condition)
{
    // The loops that fill 0.15 seconds. At 48 kHz with 1024 samples this is 7200 / 1024 = 7.03, so
    // 8 loops in a row must meet the condition.
    const auto loopsNeeded = 0.15 * processor.getSampleRate() / loop.getNumSamples();
    int loopsMet = 0;

    const auto playForAWhile = [&]
    {
        // One loop that misses the condition sets the count back to 0. The count outlives this
        // call, so a run of good loops may span several waits.
        for (int i = 0; i < loopsNeeded; ++i)
            loopsMet = condition(play(processor, loop, processor.getBlockSize())) ? loopsMet + 1 : 0;

        return loopsMet >= loopsNeeded;
    };

    if (!waitUntil(playForAWhile))
        throw std::runtime_error("The sound did not settle");
}

} // namespace

void prepare(juce::AudioProcessor& processor, double sampleRate, int maxBlockSize)
{
    processor.releaseResources();
    processor.setRateAndBufferSizeDetails(sampleRate, maxBlockSize);
    processor.prepareToPlay(sampleRate, maxBlockSize);
}

Audio play(juce::AudioProcessor& processor, Audio audio, int blockLength)
{
    juce::MidiBuffer noMidi;

    const auto process = [&](Block block)
    {
        // Room for two channels; at throws if the block has more.
        std::array<float*, 2> channels{};

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
            channels.at(channel) = block.getChannelPointer(channel);

        // Wraps the block's own memory without copying, so what the processor writes lands in the
        // audio that play returns.
        Audio buffer(channels.data(), static_cast<int>(block.getNumChannels()),
                     static_cast<int>(block.getNumSamples()));
        processor.processBlock(buffer, noMidi);
    };

    return playInBlocks(std::move(audio), blockLength, process);
}

void playUntilSteady(juce::AudioProcessor& processor)
{
    constexpr int loopLength = 1024;
    // The same loop is played over and over, so once nothing fades any more, one output matches
    // the one before it.
    auto loop = makeNoise(processor.getTotalNumOutputChannels(), loopLength);
    auto previous = loop;

    // The error against silence is never below anything.
    playUntilLasting(processor, loop,
                     [&](const Audio& output) { return getErrorDb(output, std::exchange(previous, output)) < -100.0; });

    // Starts only after the sound has settled; silence earlier could pass for a tail that has died
    // while content was still loading.
    loop.clear();
    playUntilLasting(processor, loop, [](const Audio& output) { return output.getMagnitude(0, loopLength) < 1.0e-9f; });
}

} // namespace ostrel::test
