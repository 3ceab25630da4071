#include "images/DrawingFile.h"
#include "images/drawing/DrawingLimits.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
namespace
{
std::string makeDrawing(const std::string& body)
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="320")~"
           R"~( height="180" viewBox="0 0 320 180">)~"
           + body + "</svg>";
}

/** Squares side by side, each clipped by the clipping path "c", under `transform`. */
std::string clippedSquares(int count, const std::string& transform = {})
{
    return test::repeatText(count,
                            [&](int i)
                            {
                                return "<rect x=\"" + std::to_string(i % 32 * 10) + "\" y=\""
                                       + std::to_string(i / 32 * 10 % 180)
                                       + "\" width=\"10\" height=\"10\" fill=\"#f80\" clip-path=\"url(#c)\""
                                       + (transform.empty() ? "" : " transform=\"" + transform + "\"") + "/>";
                            });
}

/** A clipping path of a circle, made and filled at each of its uses, most under a scale of a thousand. */
std::string makeScaledClips()
{
    return makeDrawing(R"~(<clipPath id="c"><circle cx="5" cy="5" r="5"/></clipPath>)~" + clippedSquares(1)
                       + R"~(<g transform="scale(0.001)">)~" + clippedSquares(150, "scale(1000)") + "</g>");
}

/** Letters inside a clipping path, whose outlines are made at each paint of each shape that it clips. */
std::string makeLettersInClips()
{
    const auto uses = 40;
    return makeDrawing(R"~(<clipPath id="c"><text y="8" font-size="3">)~"
                       + std::string(static_cast<size_t>(DrawingLimits::lettersInClips) / uses - 2, 'W')
                       + "</text></clipPath>" + clippedSquares(uses));
}

/** A stroked path inside a clipping path, stroked again for each shape that it clips. */
std::string makeStrokedClips()
{
    const auto uses = 100;
    const auto points = static_cast<int>(DrawingLimits::builtStrokedLines) / uses / 2 - 5;
    return makeDrawing(
        R"~(<clipPath id="c"><path fill="none" stroke="#000" stroke-width="2" d="M0 0)~"
        + test::repeatText(points, [](int i) { return " L" + std::to_string(i % 10) + " " + std::to_string(i % 7); })
        + R"~("/></clipPath>)~" + clippedSquares(uses));
}

/** A gradient of the most stops that one may have, copied into as many paints as the reader lets read them. */
std::string makeCopiedStops()
{
    const auto paints = static_cast<int>(DrawingLimits::stopReads) / DrawingLimits::stopsPerGradient - 1;
    return makeDrawing(
        R"~(<linearGradient id="g">)~"
        + test::repeatText(DrawingLimits::stopsPerGradient, [](int i)
                           { return R"~(<stop offset=")~" + std::to_string(i / 256.0) + R"~(" stop-color="#08f"/>)~"; })
        + "</linearGradient>"
        + test::repeatText(paints,
                           [](int i)
                           {
                               return R"~(<rect x=")~" + std::to_string(i % 20 * 16) + R"~(" y=")~"
                                      + std::to_string(i / 20 * 18) + R"~(" width="16" height="18" fill="url(#g)"/>)~";
                           }));
}

/** Texts that each fill the whole view, as many times over as a view may be painted. */
std::string makeTextsOverTheView()
{
    return makeDrawing(test::repeatText(static_cast<int>(DrawingLimits::paintedViews) / 2 - 2, [](int)
                                        { return R"~(<text y="170" font-size="240" textLength="320">W</text>)~"; }));
}

/** Target: under 2 s and 256 MB. A drawing at the edge of one of the bounds on what the framework builds of it, read
    from its file, parsed, and drawn into a view of `state.range(0)` by `state.range(1)` pixels, filled. */
void readAndDrawAtEdge(benchmark::State& state, std::string (*make)())
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const test::Sandbox sandbox;
    const auto file = test::getSandboxFolder().getChildFile("Tile.svg");
    const auto text = make();
    file.replaceWithData(text.data(), text.size());
    juce::Image view(juce::Image::ARGB, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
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

        juce::Graphics g(view);
        drawing->drawWithin(g, view.getBounds().toFloat(),
                            juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination, 1.0f);
        peak = std::max(peak, allocations.getPeakHeldBytes());
    }

    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}

void inEveryView(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({320, 180})->Args({592, 332})->Args({2192, 1292})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(readAndDrawAtEdge, scaledClips, &makeScaledClips)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, lettersInClips, &makeLettersInClips)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, strokedClips, &makeStrokedClips)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, copiedStops, &makeCopiedStops)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, textsOverTheView, &makeTextsOverTheView)->Apply(inEveryView);
} // namespace
} // namespace ostrel
