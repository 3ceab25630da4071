#pragma once

#include "tests/dsp/StageSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace ostrel::test
{

/** A host's audio thread: plays noise through a prepared processor in blocks of random lengths, up to the size that it
    was prepared for, from when this is made until it ends. Nothing else may play the processor meanwhile.
*/
class AudioThread
{
public:
    explicit AudioThread(juce::AudioProcessor& processor);
    ~AudioThread();

    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    /** Any thread. */
    int getBlocksPlayed() const noexcept { return blocksPlayed; }

    /** Any thread. How many samples have come out that were not finite, or were denormal. */
    int getBadSamples() const noexcept { return badSamples; }

private:
    void run(const std::stop_token& stop);

    juce::AudioProcessor& processor;
    std::atomic<int> blocksPlayed{0};
    std::atomic<int> badSamples{0};
    std::jthread thread;
};

/** How many samples are not finite, or are denormal. A host must never get one. */
int countBadSamples(const Audio& audio);

} // namespace ostrel::test
