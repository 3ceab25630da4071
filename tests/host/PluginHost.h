#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::test
{

/** The installed plug-in. The test program must depend on the target stage. */
juce::File getStagedPlugin();

/** Whether the module leaves the process when the last instance has gone, as a host may unload it. */
enum class ModuleLife
{
    /** Loaded until the process ends, as most hosts keep a module. After an unload the address sanitizer's leak check
        at exit can crash on what it recorded of the module's thread-local storage, a fault of its own runtime, so
        only the tests of unloading let it go. */
    keptLoaded,
    unloadedWithTheLastInstance
};

/** A real VST3 host. The thread that makes it is its message thread; it must outlive the instances that it loads. */
class PluginHost
{
public:
    /** Scans the module, and throws unless it holds exactly one plug-in. */
    explicit PluginHost(const juce::File& module = getStagedPlugin(), ModuleLife life = ModuleLife::keptLoaded);

    explicit PluginHost(ModuleLife life) : PluginHost(getStagedPlugin(), life) {}

    const juce::PluginDescription& getDescription() const noexcept { return description; }

    /** A new instance, not yet prepared. The module stays loaded while any lives. Throws if it cannot be made. */
    std::unique_ptr<juce::AudioPluginInstance> createInstance();

private:
    juce::ScopedJuceInitialiser_GUI messages;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
};

/** The parameter that the host sees under this name. Throws if there is none. */
juce::AudioProcessorParameter& findParameter(juce::AudioProcessor& plugin, const juce::String& name);

} // namespace ostrel::test
