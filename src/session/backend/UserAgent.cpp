#include "session/backend/UserAgent.h"

#include "constants/Product.h"
#include "platform/Language.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

juce::String buildUserAgent(const juce::String& wrapperType)
{
    const juce::String host = wrapperType == "Standalone" ? wrapperType : juce::PluginHostType().getHostDescription();
    const juce::StringArray details(wrapperType, host, juce::SystemStats::getOperatingSystemName(),
                                    juce::SystemStats::getCpuModel().trim(), platform::getUserLanguage());

    return juce::String(Product::applicationId) + "/" + Product::versionText + " (" + details.joinIntoString("; ")
           + ")";
}

} // namespace ostrel
