#include "app/AmbirexApplication.h"

#include "constants/Product.h"
#include "platform/Display.h"
#include "platform/InstallationValues.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"

#include <csignal>
#include <iostream>

namespace ostrel
{
namespace
{
constexpr int signalPollMilliseconds = 100;

/** A signal handler may do little more than set this. */
std::atomic<bool> wasAskedToEnd{false};
} // namespace

bool AmbirexApplication::hasDisplay()
{
    return platform::wasGivenDisplay() && !juce::Desktop::getInstance().isHeadless();
}

const juce::String AmbirexApplication::getApplicationVersion()
{
    return Product::versionText;
}

void AmbirexApplication::initialise(const juce::String&)
{
    for (const auto signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { wasAskedToEnd = true; });

    startTimer(signalPollMilliseconds);

    // Each ring has room for one reader: two programs on one block would tear the sound between them.
    if (!claimOnBlock.emplace(platform::getSharedAudioNames().mutex + "_Program").try_lock())
    {
        std::cerr << name << " is running already.\n";
        setApplicationReturnValue(EXIT_FAILURE);
        quit();
        return;
    }

    settings = ProgramSettings::load();
    processor = StandaloneProcessor::create(
        StandaloneProcessor::Role::program, [this](VeridomeAudioProcessor& effect)
        { return std::make_unique<VeridomeAudioProcessorEditor>(effect, [this] { return getAudioStatus(); }); });
    pacer.emplace(*processor, settings.audioSetup.get());

    if (hasDisplay())
        window.emplace(name, *processor, settings.windowPlace);
    else
        std::cerr << "There is no display; " << name << " runs without its window.\n";
}

void AmbirexApplication::shutdown()
{
    if (processor != nullptr)
        saveSettings();

    stopTimer();
    window.reset();
    pacer.reset();
    processor.reset();
}

void AmbirexApplication::timerCallback()
{
    if (wasAskedToEnd)
        systemRequestedQuit();
}

AudioStatus AmbirexApplication::getAudioStatus()
{
    const auto* device = pacer->getDeviceManager().getCurrentAudioDevice();
    return {device != nullptr ? device->getName() : juce::String(), processor->isExchangeRunning()};
}

void AmbirexApplication::saveSettings()
{
    settings.audioSetup = pacer->getDeviceManager().createStateXml();

    if (window)
        settings.windowPlace = window->getWindowStateAsString();

    // The base only fills the block. The state file is written when the state changes, not because the program ends.
    processor->OXPluginProcessorBase::getStateInformation(settings.processorState);
    settings.save();
}
} // namespace ostrel
