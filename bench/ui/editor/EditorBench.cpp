#include "tests/support/Sandbox.h"
#include "tests/ui/driver/Screen.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>

namespace ostrel
{
namespace
{
constexpr int secondsPerRound = 1;
constexpr int audioBlockMs = 10;

/** The processor with the factory content, on a virtual display of its own. */
struct Product
{
    test::Sandbox sandbox;
    const bool hasFactoryContent = (test::useFactoryContent(), true);
    test::Screen screen;
    VeridomeAudioProcessor processor{VeridomeAudioProcessor::Role::plugIn, [](VeridomeAudioProcessor& owner)
                                     { return std::make_unique<VeridomeAudioProcessorEditor>(owner); }};
};

/** A window as a host gives an editor. It counts how often any part of it is painted. */
class Window : public juce::Component
{
public:
    explicit Window(juce::Component& content)
    {
        setOpaque(true);
        setSize(content.getWidth(), content.getHeight());
        addAndMakeVisible(content);
        addToDesktop(0);
        setVisible(true);
        test::deliverMessages();
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
    void paintOverChildren(juce::Graphics&) override { ++paints; }

    int paints = 0;
};

/** What a host's editor shows when it has nothing to show: the same size, one colour. */
class EmptyEditor : public juce::Component
{
public:
    EmptyEditor() { setSize(1096, 646); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }
};

/** Plays a loud and a soft block in turn into both meters, as the audio thread does. */
class MovingMeters
{
public:
    explicit MovingMeters(VeridomeAudioProcessor& processor)
        : feeder(
            [&processor](std::stop_token stop)
            {
                juce::AudioBuffer<float> loud(2, 480), soft(2, 480);
                for (int i = 0; i < 480; ++i)
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        loud.setSample(channel, i, 0.9f * std::sin(0.05f * static_cast<float>(i)));
                        soft.setSample(channel, i, 0.01f * std::sin(0.05f * static_cast<float>(i)));
                    }

                for (int block = 0; !stop.stop_requested(); ++block)
                {
                    const auto& buffer = block / 20 % 2 == 0 ? loud : soft;
                    for (auto* meter : {&processor.getInputMeter(), &processor.getOutputMeter()})
                    {
                        meter->measure(juce::dsp::AudioBlock<const float>(buffer));
                        meter->finishBlock();
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(audioBlockMs));
                }
            })
    {}

private:
    std::jthread feeder;
};

/** The processor's own editor, opened as a host opens it and handed back when it goes. */
class OpenEditor
{
public:
    explicit OpenEditor(VeridomeAudioProcessor& owner) : processor(owner), editor(owner.createEditorIfNeeded()) {}
    ~OpenEditor() { processor.editorBeingDeleted(editor.get()); }
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    juce::Component& get() const { return *editor; }

private:
    VeridomeAudioProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

double getThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/** Runs the message loop for rounds of a second, and reports the share of a core that the message thread took and
    how often the window was painted, per second. */
void runMessageLoop(benchmark::State& state, Window* window)
{
    double busySeconds = 0.0;
    int paints = 0;

    for (auto _ : state)
    {
        const auto paintsBefore = window != nullptr ? window->paints : 0;
        const auto before = getThreadSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(secondsPerRound * 1000);
        busySeconds += getThreadSeconds() - before;
        paints += window != nullptr ? window->paints - paintsBefore : 0;
    }

    const auto seconds = static_cast<double>(state.iterations() * secondsPerRound);
    state.counters["core_percent"] = 100.0 * busySeconds / seconds;
    state.counters["paints_per_second"] = paints / seconds;
}

/** Target: under 0.3 s. From the host's request to the first picture of the whole editor. With one iteration, the
    first editor of the process, before any cache is warm; it runs first. */
void openEditor(benchmark::State& state)
{
    Product product;
    juce::Image frame(juce::Image::RGB, 1096, 646, true);

    for (auto _ : state)
    {
        const OpenEditor editor(product.processor);
        juce::Graphics g(frame);
        editor.get().paintEntireComponent(g, false);
    }
}
BENCHMARK(openEditor)->Name("openFirstEditor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openEditor)->Unit(benchmark::kMillisecond);

/** Shows `content` in a window, with the meters moving or still, and measures the message loop once what it paints as
    it opens is over. */
void watch(benchmark::State& state, VeridomeAudioProcessor& processor, juce::Component& content, bool metersMoving)
{
    Window window(content);
    std::optional<MovingMeters> meters;
    if (metersMoving)
        meters.emplace(processor);

    juce::MessageManager::getInstance()->runDispatchLoopUntil(secondsPerRound * 1000);
    runMessageLoop(state, &window);
}

/** Target: no paints. The editor on the screen with nothing playing and nobody at the mouse. */
void idleEditor(benchmark::State& state)
{
    Product product;
    const OpenEditor editor(product.processor);
    watch(state, product.processor, editor.get(), false);
}
BENCHMARK(idleEditor)->Unit(benchmark::kSecond)->Iterations(3);

/** The yardstick for the next: a window of the editor's size that paints one colour, while the meters move. */
void emptyEditorWithMetersMoving(benchmark::State& state)
{
    Product product;
    EmptyEditor editor;
    watch(state, product.processor, editor, true);
}
BENCHMARK(emptyEditorWithMetersMoving)->Unit(benchmark::kSecond)->Iterations(3);

/** Target: under 5 % of a core above the empty editor. */
void editorWithMetersMoving(benchmark::State& state)
{
    Product product;
    const OpenEditor editor(product.processor);
    watch(state, product.processor, editor.get(), true);
}
BENCHMARK(editorWithMetersMoving)->Unit(benchmark::kSecond)->Iterations(3);

/** Target: what the processor costs with no editor ever opened. The message thread after an editor was closed. */
void closedEditor(benchmark::State& state)
{
    Product product;
    if (state.range(0) == 1)
    {
        const OpenEditor editor(product.processor);
        const Window window(editor.get());
    }

    MovingMeters meters(product.processor);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(secondsPerRound * 1000);
    runMessageLoop(state, nullptr);
}
BENCHMARK(closedEditor)->ArgName("wasOpen")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3);
} // namespace
} // namespace ostrel
