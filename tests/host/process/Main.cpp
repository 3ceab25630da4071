// A host in a process of its own, for what only shows from outside: how long its message thread stands still while it
// destroys the plug-in, how long the process then takes to end, and how its editor takes the window system's events
// in a window of the host's.
//
//     ambirex-test-host [--editor] for MILLISECONDS
//     ambirex-test-host [--editor] until FILE
//
// loads the staged plug-in and plays it in real time, while the message loop runs, for that long or until the file
// exists; with --editor, its editor meanwhile shows inside a window of the host's, titled "Ambirex test host". Then it
// destroys the plug-in on the message thread, prints "destroyed in N ms" and ends.

#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

/** A sound card's thread: a block of 480 samples every 10 ms. */
class PacedPlayer
{
public:
    explicit PacedPlayer(juce::AudioProcessor& processorToPlay)
        : processor(processorToPlay), thread([this](const std::stop_token& stop) { run(stop); })
    {}

private:
    void run(const std::stop_token& stop)
    {
        constexpr int blockLength = 480;
        constexpr std::chrono::milliseconds blockDuration(10);
        const auto noise = ostrel::test::makeNoise(2, blockLength);
        juce::MidiBuffer noMidi;

        for (auto next = Clock::now(); !stop.stop_requested(); next += blockDuration)
        {
            auto block = noise;
            processor.processBlock(block, noMidi);
            std::this_thread::sleep_until(next + blockDuration);
        }
    }

    juce::AudioProcessor& processor;
    std::jthread thread;
};

/** A window of the host's with the plug-in's editor inside, as a host shows it: the editor's own window is a child of
    this one's. */
class EditorWindow : public juce::DocumentWindow
{
public:
    explicit EditorWindow(juce::AudioProcessor& plugin)
        : juce::DocumentWindow("Ambirex test host", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar(true);
        setContentOwned(plugin.createEditorIfNeeded(), true);
        setTopLeftPosition(40, 40);
        setVisible(true);
    }

    ~EditorWindow() override { clearContentComponent(); }
};
} // namespace

int main(int argc, char** argv)
{
    const bool withEditor = argc > 1 && juce::String(argv[1]) == "--editor";
    const int first = withEditor ? 2 : 1;
    const juce::String how = argc == first + 2 ? argv[first] : "";

    if (how != "for" && how != "until")
    {
        std::fprintf(stderr, "usage: %s [--editor] for MILLISECONDS | until FILE\n", argv[0]);
        return 2;
    }

    ostrel::test::PluginHost host;
    auto plugin = host.createInstance();
    ostrel::test::prepare(*plugin, 48000.0, 480);

    {
        const PacedPlayer player(*plugin);
        const auto window = withEditor ? std::make_unique<EditorWindow>(*plugin) : nullptr;
        auto& messages = *juce::MessageManager::getInstance();

        if (how == "for")
            messages.runDispatchLoopUntil(juce::String(argv[first + 1]).getIntValue());
        else
            while (!juce::File(argv[first + 1]).exists())
                messages.runDispatchLoopUntil(10);
    }

    const auto start = Clock::now();
    plugin.reset();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);

    std::printf("destroyed in %lld ms\n", static_cast<long long>(took.count()));
    std::fflush(stdout);
    return 0;
}
