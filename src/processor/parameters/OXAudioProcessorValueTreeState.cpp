/*
 * Builds the parameters of either scope and restores their values from a saved tree. The
 * constructor picks the tree's tag, the layout and the id table by the same scope, and the three
 * have to list the same parameters, since listeners and restored values are found through the ids.
 * A restore works on a copy, fills in and checks each value there, and hands juce the finished
 * tree in one step.
 */
#include "processor/parameters/OXAudioProcessorValueTreeState.h"

#include "constants/StateKeys.h"

namespace ostrel
{
namespace
{

using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// How juce writes a parameter into its tree.
const juce::Identifier parameterTag{"PARAM"};
const juce::Identifier idKey{"id"};
const juce::Identifier valueKey{"value"};

juce::ParameterID makeId(ParameterIndex index)
{
    // juce orders Audio Unit parameters by this hint first, so raising it for a parameter can move
    // it in such a host's list.
    constexpr int versionHint = 1;
    return {getParameterId(index), versionHint};
}

// The id serves as the displayed name too, here and in makeContinuous.
auto makeSwitch(ParameterIndex index, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool>(makeId(index), getParameterId(index), defaultValue);
}

auto makeContinuous(ParameterIndex index, const juce::NormalisableRange<float>& range, float defaultValue,
                    const char* unit)
{
    return std::make_unique<juce::AudioParameterFloat>(makeId(index), getParameterId(index), range, defaultValue,
                                                       juce::AudioParameterFloatAttributes().withLabel(unit));
}

auto makeChoice(ParameterIndex index, const juce::String& name, const juce::StringArray& choices)
{
    return std::make_unique<juce::AudioParameterChoice>(makeId(index), name, choices, 0);
}

Layout makePublicParameterLayout()
{
    using enum ParameterIndex;
    return {makeSwitch(PluginState, true), makeContinuous(Volume, {-24.0f, 24.0f, 0.1f}, 0.0f, "dB"),
            makeSwitch(SafeHeadroom, false), makeChoice(InternalState, "", {"", ""})};
}

Layout makePrivateParameterLayout()
{
    using enum ParameterIndex;
    return {makeChoice(SelectedView, getParameterId(SelectedView), {"Spaces", "Headphones", "News"}),
            makeSwitch(AutoBypassOnRender, true), makeContinuous(CompensationMix, {0.0f, 100.0f, 0.1f}, 100.0f, "%"),
            makeContinuous(Balance, {-1.0f, 1.0f, 0.01f}, 0.0f, ""), makeSwitch(OutputEQ, true)};
}

/** A damaged value gives the default and not the nearest limit, which for "Volume" could be a blast of +24 dB. */
float readSavedValue(const juce::var& saved, const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    // Half a step of tolerance lets a limit pass that was rounded when saved. "Volume" has steps
    // of 0.1, so 24.04 is accepted while 24.06 gives the default.
    const auto rounding = range.interval / 2.0;
    const auto value = static_cast<double>(saved);

    // Text without a digit converts to 0, which lies within many ranges and would, for example,
    // switch "PluginState" off. A NaN fails both comparisons.
    if (saved.toString().containsAnyOf("0123456789") && value > range.start - rounding && value < range.end + rounding)
        return static_cast<float>(value);

    // juce keeps the default normalised: for "Volume" it is 0.5, which converts back to 0 dB.
    return parameter.convertFrom0to1(parameter.getDefaultValue());
}

} // namespace

OXAudioProcessorValueTreeState::OXAudioProcessorValueTreeState(juce::AudioProcessor& owner, Scope scope,
                                                               Listener& listener)
    : juce::AudioProcessorValueTreeState(
        owner, nullptr, scope == Scope::publicParameters ? StateXmlKeys::parameters : StateXmlKeys::privateParameters,
        scope == Scope::publicParameters ? makePublicParameterLayout() : makePrivateParameterLayout()),
      ids(scope == Scope::publicParameters ? ParameterNameTables::publicParameters
                                           : ParameterNameTables::privateParameters)
{
    for (const auto& [index, id] : ids)
        addParameterListener(id, &listener);
}

bool OXAudioProcessorValueTreeState::marksPresetEdited(ParameterIndex index) noexcept
{
    return index != ParameterIndex::PluginState;
}

void OXAudioProcessorValueTreeState::replaceStateFromTree(const juce::ValueTree& saved, bool keepUnmarked)
{
    // A juce tree is a reference to shared data, so without the copy the caller's tree would
    // change.
    auto restored = saved.createCopy();

    // juce would give a parameter without a child its default.
    for (const auto& [index, id] : ids)
    {
        const auto isListed = restored.getChildWithProperty(idKey, id).isValid();
        const auto keepsValue = !isListed || (keepUnmarked && !marksPresetEdited(index));
        // The raw value is in the parameter's own unit, as the saved ones are, and not normalised.
        const auto current = getRawParameterValue(id)->load();

        if (!isListed)
            restored.appendChild({parameterTag, {{idKey, id}}}, nullptr);

        // Goes through all children, so that an id listed twice has no unchecked value left. A
        // child appended just above gets its value here as well.
        for (auto child : restored)
            if (child[idKey] == id)
                child.setProperty(valueKey,
                                  readSavedValue(keepsValue ? juce::var(current) : child[valueKey], *getParameter(id)),
                                  nullptr);
    }

    replaceState(restored);
}

} // namespace ostrel
