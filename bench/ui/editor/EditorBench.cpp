#include "images/DrawingFile.h"
#include "images/drawing/DrawingLimits.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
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

std::string makeDrawing(const std::string& body)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="320")"
           R"( height="180" viewBox="0 0 320 180">)"
           + body + "</svg>";
}

/** Shapes up to the limit on elements, in groups of a hundred, each with a class of its own from style sheets up to
    their limit. */
std::string makeStyledShapes()
{
    std::string rules;
    for (int i = 0; rules.size() + 20 < DrawingLimits::styleCharacters; ++i)
        rules += ".c" + std::to_string(i) + "{fill:#" + (i % 2 ? "f80" : "08f") + "}";

    const auto groups = (static_cast<int>(DrawingLimits::parsedElements) - 10) / 101;
    return makeDrawing("<style>" + rules + "</style>"
                       + test::repeatText(groups,
                                          [](int group)
                                          {
                                              return "<g>"
                                                     + test::repeatText(100,
                                                                        [group](int j)
                                                                        {
                                                                            const auto i = group * 100 + j;
                                                                            return R"(<rect class="c)"
                                                                                   + std::to_string(i) + R"(" x=")"
                                                                                   + std::to_string(i % 300)
                                                                                   + R"(" y=")"
                                                                                   + std::to_string(i / 300 % 170)
                                                                                   + R"(" width="9" height="7"/>)";
                                                                        })
                                                     + "</g>";
                                          }));
}

/** One path of nearly as many characters of data as are parsed, its lines crossing the drawing to and fro. Lines
    that each leapt across dozens of rows would crowd the largest view's edge table past its bound, and be refused. */
std::string makeLongPath()
{
    const auto segments =
        test::repeatText(static_cast<int>(DrawingLimits::pathCharacters) / 16,
                         [](int i) { return "L" + std::to_string(i % 317) + " " + std::to_string(i % 179) + " "; });
    return makeDrawing(R"(<path fill="none" stroke="#f80" d="M0 0 )"
                       + segments.substr(0, DrawingLimits::pathCharacters - 10) + R"("/>)");
}

/** Strokes that yield nearly as many dashes as are drawn. */
std::string makeDashes()
{
    const auto length = DrawingLimits::dashes * 0.45 / 100;
    return makeDrawing(test::repeatText(100,
                                        [length](int i)
                                        {
                                            return R"(<line x1="0" y1=")" + std::to_string(i * 1.8) + R"(" x2=")"
                                                   + std::to_string(length) + R"(" y2=")" + std::to_string(i * 1.8)
                                                   + R"(" stroke="#f80" stroke-dasharray="0.5 0.5"/>)";
                                        }));
}

/** A translucent PNG of half a million pixels, shown at its size: the most that one picture inside could have before
    pictures were kept at the size at which they are drawn. */
std::string makePictures()
{
    const auto side = static_cast<int>(std::sqrt(static_cast<double>(1 << 19)));
    juce::Image picture(juce::Image::ARGB, side, side, false);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixelAt(x, y, juce::Colour::fromRGBA(juce::uint8(x), juce::uint8(y), juce::uint8(x ^ y), 200));

    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    const auto link = "data:image/png;base64," + juce::Base64::toBase64(png.getData(), png.getDataSize()).toStdString();
    return makeDrawing(test::repeatText(1,
                                        [&](int i)
                                        {
                                            return R"(<image x=")" + std::to_string(i * 10) + R"(" width=")"
                                                   + std::to_string(side) + R"(" height=")" + std::to_string(side)
                                                   + R"(" xlink:href=")" + link + R"("/>)";
                                        }));
}

/** A JPEG of `width` by `height` with detail in every block, as a photograph has, in base64. */
std::string makePhotoLink(int width, int height)
{
    juce::Image photo(juce::Image::RGB, width, height, false);
    juce::Random random(width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto wave = static_cast<int>(100.0 + 80.0 * std::sin(0.07 * x) * std::cos(0.05 * y));
            photo.setPixelAt(x, y,
                             juce::Colour::fromRGB(juce::uint8(wave + random.nextInt(40)), juce::uint8(x * 255 / width),
                                                   juce::uint8(y * 255 / height)));
        }

    juce::MemoryOutputStream jpeg;
    juce::JPEGImageFormat format;
    format.setQuality(0.9f);
    format.writeImageToStream(photo, jpeg);
    return "data:image/jpeg;base64," + juce::Base64::toBase64(jpeg.getData(), jpeg.getDataSize()).toStdString();
}

std::string makePhotoAt(int width, int height)
{
    return makeDrawing(R"(<image width="320" height="180" preserveAspectRatio="xMidYMid slice" xlink:href=")"
                       + makePhotoLink(width, height) + R"("/>)");
}

/** The largest picture that content has, 2192 by 1292, as a JPEG inside a drawing. */
std::string makeContentPhoto()
{
    return makePhotoAt(2192, 1292);
}

/** A photograph of 720 by 477. */
std::string makeSmallPhoto()
{
    return makePhotoAt(720, 477);
}

/** Three photographs of 600 by 360 side by side. */
std::string makeThreePhotos()
{
    const auto link = makePhotoLink(600, 360);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1800")"
           R"( height="360">)"
           + test::repeatText(
               3,
               [&](int i) { return R"(<image x=")" + std::to_string(i * 600) + R"(" xlink:href=")" + link + R"("/>)"; })
           + "</svg>";
}

/** Runs of text up to the limit on characters. */
std::string makeText()
{
    const auto runs = 100;
    const auto run = std::string(DrawingLimits::textCharacters / runs - 1, 'W');
    return makeDrawing(test::repeatText(
        runs, [&](int i)
        { return R"(<text x="0" y=")" + std::to_string(i * 1.8) + R"(" font-size="2">)" + run + "</text>"; }));
}

/** References to the last of many elements, each of which the parser looks for from the start of the file. */
std::string makeFarReferences()
{
    const auto targets = static_cast<int>(DrawingLimits::parsedElements) / 2;
    const auto uses = 1'000'000 / targets - 20;
    return makeDrawing(
        "<defs>"
        + test::repeatText(targets, [](int i)
                           { return R"(<rect id="r)" + std::to_string(i) + R"(" width="4" height="3" fill="#f80"/>)"; })
        + "</defs>"
        + test::repeatText(uses,
                           [&](int i)
                           {
                               // The parser places a use of a path by its transform alone, not by its x and y.
                               return R"(<use transform="translate()" + std::to_string(i % 80 * 4) + " "
                                      + std::to_string(i / 80 * 4) + R"~()" xlink:href="#r)~"
                                      + std::to_string(targets - 1) + R"("/>)";
                           }));
}

/** Gradients of the most stops that one may have. */
std::string makeGradients()
{
    const auto gradients = 6;
    const auto stops = test::repeatText(DrawingLimits::stopsPerGradient,
                                        [](int i)
                                        {
                                            return R"(<stop offset=")" + std::to_string(i / 256.0)
                                                   + R"(" stop-color="#)" + (i % 2 ? "f80" : "08f") + R"("/>)";
                                        });
    return makeDrawing(
        test::repeatText(
            gradients, [&](int i)
            { return R"(<linearGradient id="g)" + std::to_string(i) + R"(">)" + stops + "</linearGradient>"; })
        + test::repeatText(gradients,
                           [](int i)
                           {
                               return R"(<rect y=")" + std::to_string(i * 12)
                                      + R"(" width="320" height="12" fill="url(#g)" + std::to_string(i) + R"~()"/>)~";
                           }));
}

/** Target: under 2 s and 64 MB, a drawing of tens of thousands of shapes taking about a second. A drawing that came
   with a download, at the edge of what the reader admits, read from its file and drawn at a tile's size on a display of
   twice the density, as the editor does on the message thread. `peak_MB` is the most that the thread held at once. */
void readAndDrawDrawing(benchmark::State& state, std::string (*make)())
{
    const test::Sandbox sandbox;
    const auto file = test::getSandboxFolder().getChildFile("Tile.svg");
    const auto text = make();
    file.replaceWithData(text.data(), text.size());
    juce::Image tile(juce::Image::ARGB, 296, 168, true);
    std::size_t peak = 0;

    for (auto _ : state)
    {
        const test::AllocationCounter allocations;
        const auto drawing = loadDrawingFile(file);
        if (drawing == nullptr)
        {
            state.SkipWithError("The drawing was refused");
            return;
        }

        juce::Graphics g(tile);
        drawing->drawWithin(g, tile.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        peak = std::max(peak, allocations.getPeakHeldBytes());
    }

    state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK_CAPTURE(readAndDrawDrawing, styledShapes, &makeStyledShapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, longPath, &makeLongPath)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, dashes, &makeDashes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, pictures, &makePictures)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, contentPhoto, &makeContentPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, smallPhoto, &makeSmallPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, threePhotos, &makeThreePhotos)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, text, &makeText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, farReferences, &makeFarReferences)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDrawDrawing, gradients, &makeGradients)->Unit(benchmark::kMillisecond);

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
