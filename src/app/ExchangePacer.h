#pragma once

#include "app/StandaloneProcessor.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace ostrel
{
/** Keeps the exchange with the APO going for as long as it lives. The audio device sets the rate and the pace and
    plays silence; a clock of our own steps in whenever there is no device, or the device stalls. Message thread. */
class ExchangePacer final : private juce::AudioIODeviceCallback, private juce::Timer
{
public:
    /** Opens the device of an earlier `getDeviceManager().createStateXml()`, or else the default one. */
    ExchangePacer(StandaloneProcessor& processorToPace, const juce::XmlElement* deviceSetup);
    ~ExchangePacer() override;

    juce::AudioDeviceManager& getDeviceManager() noexcept { return devices; }

private:
    using Clock = std::chrono::steady_clock;

    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int numOutputs,
                                          int numSamples, const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceStopped() override {}
    void timerCallback() override;

    void prepare(double sampleRate, int blockSize);
    void runOwnClock(const std::stop_token& stop);

    StandaloneProcessor& processor;
    juce::AudioDeviceManager devices;

    /** Held by whichever thread is the audio thread just now, and while preparing. The device only ever tries it. */
    std::mutex turn;
    std::atomic<double> preparedRate{0.0};
    std::atomic<Clock::time_point> lastDeviceCallback{};

    std::atomic<juce::int64> framesSinceCheck{0};
    Clock::time_point lastCheck = Clock::now();
    std::jthread ownClock;
};
} // namespace ostrel
