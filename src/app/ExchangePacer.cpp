/*
 * Drives one processor from two threads that take turns: the device's callback, and a clock thread
 * that steps in when the last callback is too long ago. Both only try the lock and skip a turn
 * when it is taken, while prepare waits for it. The callback also counts frames, from which the
 * timer spots a device that runs too fast and closes it.
 */
#include "app/ExchangePacer.h"

namespace ostrel
{
namespace
{
constexpr double preferredRate = 48000.0;
constexpr int numDeviceOutputs = 2;

constexpr int ownBlockSize = 128;
constexpr int deviceCheckMilliseconds = 1000;

/** A device with nothing behind it calls back as fast as it can. It keeps no time, and would take a whole core. */
constexpr double maxSpeedOfRealDevice = 10.0;
} // namespace

ExchangePacer::ExchangePacer(StandaloneProcessor& processorToPace, const juce::XmlElement* deviceSetup)
    : processor(processorToPace)
{
    juce::AudioDeviceManager::AudioDeviceSetup preferred;
    preferred.sampleRate = preferredRate;
    devices.addAudioCallback(this);
    devices.initialise(0, numDeviceOutputs, deviceSetup, true, {}, &preferred);

    // Still zero when no device has started. The clock thread divides by this rate, so it must be
    // set before that thread runs.
    if (preparedRate == 0.0)
        prepare(preferredRate, ownBlockSize);

    ownClock = std::jthread([this](const std::stop_token& stop) { runOwnClock(stop); });
    startTimer(deviceCheckMilliseconds);
}

ExchangePacer::~ExchangePacer()
{
    // The order matters: first the device stops calling, then assigning an empty thread stops and
    // joins the clock thread. With neither left to call, the processor can be released without the
    // lock.
    devices.removeAudioCallback(this);
    ownClock = {};
    processor.releaseResources();
}

void ExchangePacer::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    prepare(device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples());
}

void ExchangePacer::audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int numOutputs,
                                                     int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    lastDeviceCallback = Clock::now();
    framesSinceCheck += numSamples;

    juce::AudioBuffer<float> buffer(outputs, numOutputs, numSamples);
    juce::MidiBuffer noMidi;

    if (const std::unique_lock lock(turn, std::try_to_lock); lock)
        processor.processBlock(buffer, noMidi);
    else
        buffer.clear();
}

void ExchangePacer::timerCallback()
{
    const auto now = Clock::now();
    const std::chrono::duration<double> elapsed = now - std::exchange(lastCheck, now);

    // At 48000 Hz and one second after the last check, more than 480000 frames close the device.
    // The time is measured because a timer may fire late.
    if (static_cast<double>(framesSinceCheck.exchange(0)) > maxSpeedOfRealDevice * preparedRate * elapsed.count())
        devices.closeAudioDevice();
}

void ExchangePacer::prepare(double sampleRate, int blockSize)
{
    const std::scoped_lock lock(turn);
    processor.releaseResources();
    processor.prepareToPlay(sampleRate, blockSize);
    preparedRate = sampleRate;
}

void ExchangePacer::runOwnClock(const std::stop_token& stop)
{
    const auto durationOf = [this](int frames) { return std::chrono::duration<double>(frames / preparedRate); };

    while (!stop.stop_requested())
    {
        // After this long, more frames wait than one exchange takes.
        const auto deviceIsLateAt = lastDeviceCallback.load() + durationOf(StandaloneProcessor::maxBridgeFrames);

        // The device may call again during the sleep, so the limit is worked out afresh before
        // this thread steps in.
        if (Clock::now() < deviceIsLateAt)
        {
            std::this_thread::sleep_until(deviceIsLateAt);
            continue;
        }

        if (const std::unique_lock lock(turn, std::try_to_lock); lock)
            processor.exchange();

        // 128 frames at 48000 Hz make a pause of about 2.7 ms.
        std::this_thread::sleep_for(durationOf(ownBlockSize));
    }
}
} // namespace ostrel
