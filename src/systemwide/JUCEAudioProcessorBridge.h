#pragma once

#include "systemwide/SharedAudioProcessorApp.h"

namespace ostrel
{
/** The program's side of the audio exchange: takes the system's sound from the APO, has the subclass process it, and
    gives it back. */
class JUCEAudioProcessorBridge
{
public:
    /** The most frames that one exchange takes; the rest waits for the next. */
    static constexpr int maxBridgeFrames = 2048;

    virtual ~JUCEAudioProcessorBridge();

    /** Not while the audio runs. Starts the exchange, in stereo. After a failure, which is logged, none takes place. */
    bool initialize(double sampleRate);

    /** Not while the audio runs. Stops the exchange until the next `initialize`. */
    void shutdown();

    /** Any thread. */
    bool isExchangeRunning() const noexcept { return bridgeInitialised; }

    /** Audio thread. Processes the frames that wait, and returns how many that were. */
    size_t exchange() noexcept;

private:
    /** Audio thread. Processes one or two channels in place; any further ones go back as they came. */
    virtual void processBridgeBlock(juce::dsp::AudioBlock<float> block) noexcept = 0;

    SharedAudioProcessorApp shared;
    std::atomic<bool> bridgeInitialised{false};
    juce::AudioBuffer<float> bridgeBuffer{SharedAudioRing::maxChannels, maxBridgeFrames};
};
} // namespace ostrel
