#pragma once

#include "app/ExchangePacer.h"
#include "app/MainWindow.h"
#include "app/ProgramSettings.h"
#include "platform/NamedMutex.h"
#include "ui/editor/settings/AudioStatus.h"

#include <optional>

namespace ostrel
{
/** The standalone program: one processor that serves the APO, and its editor where there is a display. It ends cleanly
    when its window is closed and on SIGINT or SIGTERM. */
class AmbirexApplication final : public juce::JUCEApplication, private juce::Timer
{
public:
    static constexpr auto name = "OSTREL Ambirex";

    /** Message thread. Whether a window could be shown. */
    static bool hasDisplay();

    const juce::String getApplicationName() override { return name; }
    const juce::String getApplicationVersion() override;

    void initialise(const juce::String&) override;
    void shutdown() override;

private:
    void timerCallback() override;
    AudioStatus getAudioStatus();
    void saveSettings();

    std::optional<platform::NamedMutex> claimOnBlock;
    ProgramSettings settings;
    std::unique_ptr<StandaloneProcessor> processor;
    std::optional<ExchangePacer> pacer;
    std::optional<MainWindow> window;
};
} // namespace ostrel
