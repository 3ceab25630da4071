/*
 * Gives the functions that juce::AudioProcessor demands their emptiest answers, so that parameters
 * can belong to a processor that is not the one the host is given.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

/** Owns the private parameters, since juce shows a host every parameter of a processor. It does nothing else. */
class HiddenProcessor final : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return {}; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    // Leaves the buffer as it is. Without the using line above, this override would hide the
    // double-precision overload.
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

    // Writes nothing, so the values of the parameters have to be saved through the tree that is
    // attached to this processor.
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

} // namespace ostrel
