/*
 * Gives the processor tests a real processor on installed test content, along with helpers to
 * start it, set and read its values, save its state and compare its output with a computed one. A
 * test calls a start helper first, since the pointer is empty until then; sound checks also need
 * the variant that prepares playback. Calling either again stands for a restart: the old processor
 * ends and a new one finds whatever files are left.
 */
#pragma once

#include "processor/VeridomeAudioProcessor.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"
#include "tests/host/Playing.h"
#include "tests/processor/content/TestContent.h"

#include <gmock/gmock.h>

namespace ostrel::test
{

/** An editor without a window, which notes what it is told. */
class NotingEditor final : public juce::AudioProcessorEditor, public EditorListener
{
public:
    explicit NotingEditor(juce::AudioProcessor& owner) : AudioProcessorEditor(owner) { setSize(1, 1); }
    // The processor keeps a pointer to its active editor, which JUCE expects to be cleared by this
    // call before the editor's base class is destroyed.
    ~NotingEditor() override { processor.editorBeingDeleted(this); }

    void updateFromNonParamsData(bool fromStoredState, bool fromPreset) override
    {
        // A restored state takes precedence over a preset when both flags are set.
        notes.push_back(fromStoredState ? "restored" : fromPreset ? "preset" : "selected");
    }

    void contentChanged() override { notes.push_back("content"); }
    void checkAsyncDownloadResults(const DownloadNamesMap& ended) override
    {
        downloadOutcomes.insert(ended.begin(), ended.end());
    }
    void loginResultArrived() override { notes.push_back("login"); }
    void updateOfferArrived(const SoftwareUpdateDescription&) override { notes.push_back("update"); }
    void setStartUpState(const StartUpState&) override {}
    void showOutputEQ() override { notes.push_back("output EQ"); }
    void showRoomEQ(juce::int64 spaceId) override { notes.push_back("room EQ " + std::to_string(spaceId)); }

    std::vector<std::string> notes;
    DownloadNamesMap downloadOutcomes;
};

/** The real processor on the test content. */
class ProcessorFixture : public testing::Test
{
protected:
    using Role = VeridomeAudioProcessor::Role;

    ProcessorFixture() { installTestContent(); }

    /** Ends the processor, if there is one, and builds another. */
    void start(Role role = Role::plugIn)
    {
        // Assigning alone would build the new processor while the old one still lived. The reset
        // lets the old one finish first, as in a real restart.
        processor.reset();
        processor = std::make_unique<VeridomeAudioProcessor>(role, [](auto& owner)
                                                             { return std::make_unique<NotingEditor>(owner); });
    }

    void startPlaying(double sampleRate = 48000.0)
    {
        start();
        prepare(*processor, sampleRate);
        playUntilSteady(*processor);
    }

    void set(ParameterIndex index, float realValue)
    {
        auto& parameter = processor->getRangedParameter(index);
        // Takes a value in the parameter's own units and converts it to the 0 to 1 range that
        // hosts use, so the change arrives as a host's would.
        parameter.setValueNotifyingHost(parameter.convertTo0to1(realValue));
    }

    float get(ParameterIndex index) const { return processor->getParameterRealValue(index); }
    juce::int64 getId(NonParameterKey key) const { return processor->getNonParamValue(key); }

    /** As a host saves: returns the block's XML. */
    std::unique_ptr<juce::XmlElement> saveState()
    {
        juce::MemoryBlock block;
        processor->getStateInformation(block);
        return parseXmlFromBinary({static_cast<const std::byte*>(block.getData()), block.getSize()},
                                  getStateVocabulary());
    }

    /** What the processor makes of the noise once it has settled. */
    Audio playSteadily()
    {
        // Fades and newly loaded responses would otherwise fall into the measured part.
        playUntilSteady(*processor);
        return play(*processor, noise);
    }

    testing::AssertionResult soundsLike(const Sound& sound)
    {
        const auto errorDb = getErrorDb(playSteadily(), computeOutput(noise, sound));
        // An error of -80 dB is a ten-thousandth in amplitude. The figure is added to the result
        // so that a failure shows how far off the output was.
        return testing::AssertionResult(errorDb < -80.0) << "The error is " << errorDb << " dB";
    }

    // Declared before the processor, so JUCE's message system is up before a processor is built
    // and goes down only after it is destroyed.
    const juce::ScopedJuceInitialiser_GUI messages;
    const Audio noise = makeNoise(2, 4000);
    std::unique_ptr<VeridomeAudioProcessor> processor;
};

} // namespace ostrel::test
