#pragma once

#include "processor/VeridomeAudioProcessor.h"
#include "systemwide/JUCEAudioProcessorBridge.h"

namespace ostrel
{
/** The effect as the standalone program runs it: its audio comes from the APO and goes back there. */
class StandaloneProcessor final : public VeridomeAudioProcessor, public JUCEAudioProcessorBridge
{
public:
    /** Message thread. */
    static std::unique_ptr<StandaloneProcessor> create(Role ownRole, EditorFactory editorFactory = {});

    /** Also starts the exchange. */
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;

    /** Stops the exchange. */
    void releaseResources() override;

    /** Audio thread. Runs one exchange and silences the buffer, which only sets the pace. */
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    using VeridomeAudioProcessor::processBlock;

private:
    StandaloneProcessor(Role ownRole, EditorFactory editorFactory);

    void processBridgeBlock(juce::dsp::AudioBlock<float> block) noexcept override;
};
} // namespace ostrel
