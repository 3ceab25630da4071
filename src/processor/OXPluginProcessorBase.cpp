/*
 * Keeps the parameters, the state and the queue of calls to the editor. The constructor binds the
 * parameters of both trees to slots; a change then marks its slot, and takeParameterChanges()
 * collects the marks later. Calls for the editor wait behind a mutex until the timer tick runs
 * them on the message thread. State passes through the XML handler in both directions.
 */
#include "processor/OXPluginProcessorBase.h"

#include "constants/Product.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"

namespace ostrel
{
namespace
{

constexpr int tickMilliseconds = 100;

bool isMonoOrStereo(const juce::AudioChannelSet& channels)
{
    return channels == juce::AudioChannelSet::mono() || channels == juce::AudioChannelSet::stereo();
}

} // namespace

OXPluginProcessorBase::OXPluginProcessorBase()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      parameters(*this, OXAudioProcessorValueTreeState::Scope::publicParameters, *this),
      privateParameters(hiddenProcessor, OXAudioProcessorValueTreeState::Scope::privateParameters, *this)
{
    // The audio thread reads through these slots, so it needs no lookup by name. The pointers lead
    // into the two trees, which are declared before the slots and so outlive them.
    const auto addSlots = [this](const juce::AudioProcessorValueTreeState& tree, const auto& ids)
    {
        for (const auto& [index, id] : ids)
        {
            auto& slot = parameterSlots[static_cast<size_t>(index)];
            slot.parameter = tree.getParameter(id);
            slot.realValue = tree.getRawParameterValue(id);
        }
    };

    addSlots(parameters, ParameterNameTables::publicParameters);
    addSlots(privateParameters, ParameterNameTables::privateParameters);
    startTimer(tickMilliseconds);
}

OXPluginProcessorBase::~OXPluginProcessorBase()
{
    // Stopped here because the timer is a base class, which is destroyed only after the members
    // that a tick uses.
    stopTimer();
}

juce::RangedAudioParameter& OXPluginProcessorBase::getRangedParameter(ParameterIndex index) const noexcept
{
    return *parameterSlots[static_cast<size_t>(index)].parameter;
}

float OXPluginProcessorBase::getParameterRealValue(ParameterIndex index) const noexcept
{
    const auto& slot = parameterSlots[static_cast<size_t>(index)];
    // Relaxed is enough: the value is read alone and orders no other memory.
    const auto value = slot.realValue->load(std::memory_order_relaxed);

    // A NaN from a host passes all of juce's range checks.
    return std::isnan(value) ? slot.parameter->convertFrom0to1(slot.parameter->getDefaultValue()) : value;
}

bool OXPluginProcessorBase::isParameterOn(ParameterIndex index) const noexcept
{
    return getParameterRealValue(index) > 0.5f;
}

void OXPluginProcessorBase::takeParameterChanges(const std::function<void(ParameterIndex)>& report)
{
    // The mark is cleared before the report, so a change that arrives during it is reported by the
    // next call. Several changes between two calls give one report.
    for (size_t i = 0; i < parameterSlots.size(); ++i)
        if (parameterSlots[i].changed.exchange(false))
            report(static_cast<ParameterIndex>(i));
}

void OXPluginProcessorBase::parameterChanged(const juce::String& parameterId, float)
{
    for (size_t i = 0; i < parameterSlots.size(); ++i)
    {
        auto& slot = parameterSlots[i];

        // Skips indexes that neither table names, whose slots stay null.
        if (slot.parameter == nullptr || slot.parameter->paramID != parameterId)
            continue;

        const auto index = static_cast<ParameterIndex>(i);

        if (OXAudioProcessorValueTreeState::marksPresetEdited(index))
            presets.setEdited();

        slot.changed = true;
        onParameterChanged(index);
    }
}

juce::var OXPluginProcessorBase::getNonParamValue(NonParameterKey key) const
{
    return nonParameterData.getValue(key);
}

void OXPluginProcessorBase::setNonParamValue(NonParameterKey key, const juce::var& value)
{
    nonParameterData.setValue(key, value);
}

void OXPluginProcessorBase::nonParamsDataUpdated(bool, bool) {}

void OXPluginProcessorBase::postToEditor(EditorCall call)
{
    const std::scoped_lock lock(editorCallsMutex);
    editorCalls.push_back(std::move(call));
}

void OXPluginProcessorBase::timerCallback()
{
    onTimerTick();

    std::vector<EditorCall> calls;
    {
        // Swapped out under the lock and run without it: a call may post another one, which would
        // otherwise lock the same mutex twice. Such a call waits for the next tick.
        const std::scoped_lock lock(editorCallsMutex);
        calls.swap(editorCalls);
    }

    // The editor is looked up for each call, since a host may close it from within one.
    for (const auto& call : calls)
        if (auto* editor = dynamic_cast<EditorListener*>(getActiveEditor()); editor != nullptr && call != nullptr)
            call(*editor);
}

const juce::String OXPluginProcessorBase::getName() const
{
    return Product::name;
}

bool OXPluginProcessorBase::isBusesLayoutSupported(const BusesLayout& layout) const
{
    // Each side is checked alone, so mono in with stereo out passes. A disabled bus has an empty
    // channel set and is refused.
    return isMonoOrStereo(layout.getMainInputChannelSet()) && isMonoOrStereo(layout.getMainOutputChannelSet());
}

void OXPluginProcessorBase::getStateInformation(juce::MemoryBlock& block)
{
    copyXmlToBlock(*stateXml.createStateXml(true), block);
}

void OXPluginProcessorBase::setStateInformation(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    // A block that does not parse leaves the present state as it is.
    if (const auto state = parseXmlFromBinary(
            {static_cast<const std::byte*>(data), static_cast<std::size_t>(sizeInBytes)}, getStateVocabulary()))
        stateXml.restoreFromXml(*state, true, false);
}

} // namespace ostrel
