#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel
{
/** The parameters. A host sees the first four; no parameter has the index 4. */
enum class ParameterIndex
{
    PluginState = 0,
    Volume = 1,
    SafeHeadroom = 2,
    InternalState = 3,
    SelectedView = 5,
    AutoBypassOnRender = 6,
    CompensationMix = 7,
    Balance = 8,
    OutputEQ = 9
};

/** Each parameter's text, which is both its id and its name. */
namespace ParameterNameTables
{
inline const std::map<ParameterIndex, juce::String> publicParameters{
    {ParameterIndex::PluginState, "Plugin State"},
    {ParameterIndex::Volume, "Volume"},
    {ParameterIndex::SafeHeadroom, "Safe headroom"},
    {ParameterIndex::InternalState, "InternalState"},
};

inline const std::map<ParameterIndex, juce::String> privateParameters{
    {ParameterIndex::SelectedView, "Selected View"},
    {ParameterIndex::AutoBypassOnRender, "Auto-bypass on render"},
    {ParameterIndex::CompensationMix, "Compensation mix"},
    {ParameterIndex::Balance, "Balance"},
    {ParameterIndex::OutputEQ, "Output EQ"},
};
} // namespace ParameterNameTables

inline bool isPublicParameter(ParameterIndex index)
{
    return ParameterNameTables::publicParameters.contains(index);
}

inline const juce::String& getParameterId(ParameterIndex index)
{
    using namespace ParameterNameTables;
    return (isPublicParameter(index) ? publicParameters : privateParameters).at(index);
}
} // namespace ostrel
