#pragma once

#include "processor/EditorListener.h"
#include "processor/parameters/HiddenProcessor.h"
#include "processor/parameters/OXAudioProcessorValueTreeState.h"
#include "processor/state/NonParameterDataManager.h"
#include "processor/state/OXPluginStateXML.h"
#include "processor/state/OXPresetsManager.h"

#include <functional>

namespace ostrel
{

/** The part of the processor that knows no audio: parameters, state and presets, the fixed answers to the host, and
    the one road from any thread to the editor.

    Built and destroyed on the message thread. In between, any thread but the audio thread may call, except where a
    comment says otherwise.
*/
class OXPluginProcessorBase : public juce::AudioProcessor,
                              private juce::AudioProcessorValueTreeState::Listener,
                              private juce::Timer
{
public:
    using EditorCall = std::function<void(EditorListener&)>;

    /** Stereo in and out. Touches no file. */
    OXPluginProcessorBase();
    ~OXPluginProcessorBase() override;

    // Parameters

    OXAudioProcessorValueTreeState& getPublicParameters() noexcept { return parameters; }
    OXAudioProcessorValueTreeState& getPrivateParameters() noexcept { return privateParameters; }

    /** The parameter of either tree, for a control's attachment. */
    juce::RangedAudioParameter& getRangedParameter(ParameterIndex index) const noexcept;

    /** The value in the parameter's own range; 0 or 1 for a switch. Also on the audio thread. */
    float getParameterRealValue(ParameterIndex index) const noexcept;

    /** Whether a switch is on. Also on the audio thread. */
    bool isParameterOn(ParameterIndex index) const noexcept;

    /** Reports, in index order, each parameter that changed since the last call. For the editor's timer. */
    void takeParameterChanges(const std::function<void(ParameterIndex)>& report);

    // State

    juce::var getNonParamValue(NonParameterKey key) const;

    /** Only stores the value; nonParamsDataUpdated() puts it into effect. */
    void setNonParamValue(NonParameterKey key, const juce::var& value);

    /** Runs after a restore has replaced the non-parameter data; one of the flags says from where. */
    virtual void nonParamsDataUpdated(bool fromStoredState, bool fromPreset);

    NonParameterDataManager& getNonParameterDataManager() noexcept { return nonParameterData; }
    OXPluginStateXML& getStateXmlHandler() noexcept { return stateXml; }
    OXPresetsManager& getPresetsManager() noexcept { return presets; }

    // The editor

    /** Queues a call for the next 100 ms tick, which runs it on the message thread if an editor that is an
        EditorListener is open then, and drops it otherwise. Never waits for the message thread.
    */
    void postToEditor(EditorCall call);

    // The host

    const juce::String getName() const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }

    /** Mono or stereo on either side. */
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return "Default"; }
    void changeProgramName(int, const juce::String&) override {}

    void getStateInformation(juce::MemoryBlock& block) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

protected:
    /** Runs on the thread that changed the parameter, which for a public one may be the audio thread. */
    virtual void onParameterChanged(ParameterIndex) {}

    /** Runs every 100 ms on the message thread. What it posts reaches the editor in the same tick. */
    virtual void onTimerTick() {}

private:
    struct ParameterSlot
    {
        juce::RangedAudioParameter* parameter = nullptr;
        const std::atomic<float>* realValue = nullptr;
        std::atomic<bool> changed{false};
    };

    static constexpr size_t numParameterSlots = static_cast<size_t>(ParameterIndex::OutputEQ) + 1;

    void parameterChanged(const juce::String& parameterId, float newValue) override;
    void timerCallback() override;

    HiddenProcessor hiddenProcessor;
    OXAudioProcessorValueTreeState parameters;
    OXAudioProcessorValueTreeState privateParameters;
    std::array<ParameterSlot, numParameterSlots> parameterSlots;

    NonParameterDataManager nonParameterData;
    OXPluginStateXML stateXml{*this};
    OXPresetsManager presets{*this};

    std::mutex editorCallsMutex;
    std::vector<EditorCall> editorCalls;
};

} // namespace ostrel
