/*
 * Joins the effect to the bridge: processBlock runs an exchange, and the bridge's audio reaches
 * the effect's own processing through processBridgeBlock.
 */
#include "app/StandaloneProcessor.h"

namespace ostrel
{
namespace
{
constexpr double rateUntilPrepared = 44100.0;
constexpr int blockSizeUntilPrepared = 512;
} // namespace

std::unique_ptr<StandaloneProcessor> StandaloneProcessor::create(Role ownRole, EditorFactory editorFactory)
{
    // The framework's base constructor reads this type, so it must be set before the object is
    // made.
    setTypeOfNextNewPlugin(wrapperType_Standalone);
    return std::unique_ptr<StandaloneProcessor>(new StandaloneProcessor(ownRole, std::move(editorFactory)));
}

StandaloneProcessor::StandaloneProcessor(Role ownRole, EditorFactory editorFactory)
    : VeridomeAudioProcessor(ownRole, std::move(editorFactory))
{
    setRateAndBufferSizeDetails(rateUntilPrepared, blockSizeUntilPrepared);
}

void StandaloneProcessor::prepareToPlay(double sampleRate, int maximumBlockSize)
{
    setRateAndBufferSizeDetails(sampleRate, maximumBlockSize);
    // The effect processes the bridge's blocks and not the device's, so it is prepared for their
    // largest size.
    VeridomeAudioProcessor::prepareToPlay(sampleRate, maxBridgeFrames);
    initialize(sampleRate);
}

void StandaloneProcessor::releaseResources()
{
    // The exchange stops first, so that it does not run on an effect already released.
    shutdown();
    VeridomeAudioProcessor::releaseResources();
}

void StandaloneProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    exchange();
    buffer.clear();
}

void StandaloneProcessor::processBridgeBlock(juce::dsp::AudioBlock<float> block) noexcept
{
    processInternal(block);
}
} // namespace ostrel
