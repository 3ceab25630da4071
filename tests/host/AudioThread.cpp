/*
 * Plays noise through a processor on a thread of its own and counts the blocks and the bad
 * samples. The thread runs from the constructor until the destructor has stopped and joined it,
 * while other threads may read the atomic counters.
 */
#include "tests/host/AudioThread.h"

#include <cmath>

namespace ostrel::test
{

// The thread may call run at once, so it must stay the last member, after the processor reference
// and the counters.
AudioThread::AudioThread(juce::AudioProcessor& processorToPlay)
    : processor(processorToPlay), thread([this](const std::stop_token& stop) { run(stop); })
{}

AudioThread::~AudioThread()
{
    thread.request_stop();
    thread.join();
}

void AudioThread::run(const std::stop_token& stop)
{
    const auto maxBlockSize = processor.getBlockSize();
    const auto noise = makeNoise(2, maxBlockSize, 3);
    Audio buffer(2, maxBlockSize);
    juce::MidiBuffer noMidi;
    juce::Random random(11);

    while (!stop.stop_requested())
    {
        // Gives 0 up to and including the maximum, so empty blocks occur too.
        const auto length = random.nextInt(maxBlockSize + 1);
        // Only refers to the buffer's memory. The noise is copied in anew each time because
        // processBlock overwrites it.
        Audio block(buffer.getArrayOfWritePointers(), 2, length);
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, noise, channel, 0, length);

        processor.processBlock(block, noMidi);
        badSamples += countBadSamples(block);
        ++blocksPlayed;
    }
}

int countBadSamples(const Audio& audio)
{
    int count = 0;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (const auto sample = audio.getSample(channel, i);
                !std::isfinite(sample) || std::fpclassify(sample) == FP_SUBNORMAL)
                ++count;

    return count;
}

} // namespace ostrel::test
