/*
 * Loads a VST3 module as a host would and makes instances of the one plug-in in it. The
 * constructor scans the module and keeps its description, from which createInstance works.
 * Failures are thrown, so callers need no null checks.
 */
#include "tests/host/PluginHost.h"

#include "tests/support/Sandbox.h"

#include <dlfcn.h>

namespace ostrel::test
{

juce::File getStagedPlugin()
{
    return getStageFolder().getChildFile("lib/vst3/OSTREL Ambirex 2.vst3");
}

PluginHost::PluginHost(const juce::File& module, ModuleLife life)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, module.getFullPathName());

    if (found.size() != 1)
        throw std::runtime_error("Not one plug-in in " + module.getFullPathName().toStdString());

    // Copied, because the array deletes its descriptions when the constructor ends.
    description = *found.getFirst();

    // A second reference that is never given back, to the binary that the bundle holds for this machine.
    if (life == ModuleLife::keptLoaded)
    {
        // For "A.vst3" this is "A.vst3/Contents/x86_64-linux/A.so".
        const auto binary =
            module.getChildFile("Contents/x86_64-linux").getChildFile(module.getFileNameWithoutExtension() + ".so");
        // RTLD_NODELETE keeps the binary mapped even when the format closes its own handle.
        if (dlopen(binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NODELETE) == nullptr)
            throw std::runtime_error("Cannot load " + binary.getFullPathName().toStdString());
    }
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance()
{
    juce::String error;

    // The rate and block size are only starting values; prepare sets the real ones.
    if (auto instance = format.createInstanceFromDescription(description, 44100.0, 512, error))
        return instance;

    throw std::runtime_error(error.toStdString());
}

juce::AudioProcessorParameter& findParameter(juce::AudioProcessor& plugin, const juce::String& name)
{
    // The first match wins if two parameters share a name.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName(128) == name)
            return *parameter;

    throw std::runtime_error("No parameter " + name.toStdString());
}

} // namespace ostrel::test
