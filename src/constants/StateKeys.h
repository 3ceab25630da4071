#pragma once

#include <juce_core/juce_core.h>

/** The tags and attributes of the processor's state, wherever it is saved. */
namespace ostrel::StateXmlKeys
{
inline const juce::Identifier plugInState{"PlugInState"};
inline const juce::Identifier productName{"ProductName"};
inline const juce::Identifier productVersion{"ProductVersion"};
inline const juce::Identifier nonParData{"NonParData"};
inline const juce::Identifier lastPresetInfo{"LastPresetInfo"};
inline const juce::Identifier name{"Name"};
inline const juce::Identifier edited{"Edited"};
inline const juce::Identifier parameters{"parameters"};
inline const juce::Identifier privateParameters{"privateParameters"};
} // namespace ostrel::StateXmlKeys

/** The root of a preset file, which holds a state. */
namespace ostrel::PresetKeys
{
inline const juce::Identifier plugInPreset{"PlugInPreset"};
inline const juce::Identifier builtIn{"BuiltIn"};
} // namespace ostrel::PresetKeys

/** The keys of the settings file. */
namespace ostrel::SettingsKeys
{
inline const juce::Identifier onboardShown{"onboard_shown"};
inline const juce::Identifier newUpdateVersion{"new_update_version"};
inline const juce::Identifier newUpdateLink{"new_update_link"};
inline const juce::Identifier newUpdateSkipThisVersion{"new_update_skip_this_version"};
inline const juce::Identifier sendUsageData{"send_usage_data"};
inline const juce::Identifier privacyPopupShown{"privacy_popup_shown"};
inline const juce::Identifier zeroLatency{"zero_latency"};
} // namespace ostrel::SettingsKeys
