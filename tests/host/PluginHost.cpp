#include "tests/host/PluginHost.h"

#include "tests/support/Sandbox.h"

namespace ostrel::test
{

juce::File getStagedPlugin()
{
    return getStageFolder().getChildFile("lib/vst3/OSTREL Ambirex 2.vst3");
}

PluginHost::PluginHost(const juce::File& module)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, module.getFullPathName());

    if (found.size() != 1)
        throw std::runtime_error("Not one plug-in in " + module.getFullPathName().toStdString());

    description = *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance()
{
    juce::String error;

    if (auto instance = format.createInstanceFromDescription(description, 44100.0, 512, error))
        return instance;

    throw std::runtime_error(error.toStdString());
}

juce::AudioProcessorParameter& findParameter(juce::AudioProcessor& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName(128) == name)
            return *parameter;

    throw std::runtime_error("No parameter " + name.toStdString());
}

} // namespace ostrel::test
