#include "images/DrawingFile.h"
#include "tests/images/families/DrawingFamilies.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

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
    return makeDrawing(R"~(<clipPath id="c"><text y="8" font-size="3">)~" + std::string(size_t{4'000} / uses - 2, 'W')
                       + "</text></clipPath>" + clippedSquares(uses));
}

/** A stroked path inside a clipping path, stroked again for each shape that it clips. */
std::string makeStrokedClips()
{
    const auto uses = 100;
    const auto points = 200'000 / uses / 2 - 5;
    return makeDrawing(
        R"~(<clipPath id="c"><path fill="none" stroke="#000" stroke-width="2" d="M0 0)~"
        + test::repeatText(points, [](int i) { return " L" + std::to_string(i % 10) + " " + std::to_string(i % 7); })
        + R"~("/></clipPath>)~" + clippedSquares(uses));
}

/** A gradient of 256 stops, copied into each of 194 paints, where the reader once set its bounds. */
std::string makeCopiedStops()
{
    const auto paints = 50'000 / 256 - 1;
    return makeDrawing(
        R"~(<linearGradient id="g">)~"
        + test::repeatText(256, [](int i)
                           { return R"~(<stop offset=")~" + std::to_string(i / 256.0) + R"~(" stop-color="#08f"/>)~"; })
        + "</linearGradient>"
        + test::repeatText(paints,
                           [](int i)
                           {
                               return R"~(<rect x=")~" + std::to_string(i % 20 * 16) + R"~(" y=")~"
                                      + std::to_string(i / 20 * 18) + R"~(" width="16" height="18" fill="url(#g)"/>)~";
                           }));
}

/** 30 texts that each fill the whole view. */
std::string makeTextsOverTheView()
{
    return makeDrawing(test::repeatText(64 / 2 - 2, [](int)
                                        { return R"~(<text y="170" font-size="240" textLength="320">W</text>)~"; }));
}

/** 50,000 shapes, the most that the reader once took, in groups of a hundred, each with a class of its own from
    style sheets of 100,000 characters. */
std::string makeStyledShapes()
{
    std::string rules;
    for (int i = 0; rules.size() + 20 < 100'000; ++i)
        rules += ".c" + std::to_string(i) + "{fill:#" + (i % 2 ? "f80" : "08f") + "}";

    const auto groups = (50'000 - 10) / 101;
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

/** One path of nearly a million characters of data, the most that the reader once took, its lines crossing the
    drawing to and fro. */
std::string makeLongPath()
{
    const auto segments = test::repeatText(
        1'000'000 / 16, [](int i) { return "L" + std::to_string(i % 317) + " " + std::to_string(i % 179) + " "; });
    return makeDrawing(R"(<path fill="none" stroke="#f80" d="M0 0 )" + segments.substr(0, 1'000'000 - 10) + R"("/>)");
}

/** Strokes that yield nearly 100,000 dashes, the most that the reader once took. */
std::string makeDashes()
{
    const auto length = 100'000.0 * 0.45 / 100;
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

/** Runs of text of 10,000 characters, the most that the reader once took. */
std::string makeText()
{
    const auto runs = 100;
    const auto run = std::string(10'000 / runs - 1, 'W');
    return makeDrawing(test::repeatText(
        runs, [&](int i)
        { return R"(<text x="0" y=")" + std::to_string(i * 1.8) + R"(" font-size="2">)" + run + "</text>"; }));
}

/** References to the last of many elements, each of which the parser looks for from the start of the file. */
std::string makeFarReferences()
{
    const auto targets = 50'000 / 2;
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

/** Gradients of 256 stops, the most that the reader once took. */
std::string makeGradients()
{
    const auto gradients = 6;
    const auto stops = test::repeatText(256,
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

/** Reads the drawing that `text` holds from a file, as one that came with a download, and draws it into `view`
    placed so, at each turn. `peak_MB` is the most that the thread held at once. */
void readAndDraw(benchmark::State& state, const std::string& text, juce::Image view, int placement)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const test::Sandbox sandbox;
    const auto file = test::getSandboxFolder().getChildFile("Tile.svg");
    file.replaceWithData(text.data(), text.size());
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
        drawing->drawWithin(g, view.getBounds().toFloat(), placement, 1.0f);
        peak = std::max(peak, allocations.getPeakHeldBytes());
    }

    state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}

/** Target: under 2 s and 64 MB, a drawing of tens of thousands of shapes taking about a second. A drawing at the edge
    of what the reader once admitted, drawn at a tile's size on a display of twice the density, as the image store's
   decoding thread draws it. */
void readAndDrawDrawing(benchmark::State& state, std::string (*make)())
{
    readAndDraw(state, make(), juce::Image(juce::Image::ARGB, 296, 168, true), juce::RectanglePlacement::centred);
}

/** Target: under 2 s and 256 MB. A drawing at the edge of one of the bounds that the reader once set on what the
    framework builds of it, drawn
    into a view of `state.range(0)` by `state.range(1)` pixels, filled. */
void readAndDrawAtEdge(benchmark::State& state, std::string (*make)())
{
    const juce::Image view(juce::Image::ARGB, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    readAndDraw(state, make(), view, juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
}

void inEveryView(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({320, 180})->Args({592, 332})->Args({2192, 1292})->Unit(benchmark::kMillisecond);
}

/** Target: each family as the framework alone reads and draws it, and no more than a tenth over that. A family of
    drawings as tools write them, at the size at which the reader once refused it by a guess at the framework's cost,
    read from its file and drawn at a tile's size and at four times it, by the framework's parser alone
    (`throughOurReader` 0) or through our reader (1). */
void readAndDrawFamily(benchmark::State& state, const test::DrawingFamily* family)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const test::Sandbox sandbox;
    const auto text = family->make(1.0);
    const auto file = test::getSandboxFolder().getChildFile("Family.svg");
    file.replaceWithData(text.data(), text.size());
    std::size_t peak = 0;

    for (auto _ : state)
    {
        const test::AllocationCounter allocations;
        std::unique_ptr<juce::Drawable> drawing;

        if (state.range(0) != 0)
            drawing = loadDrawingFile(file);
        else if (const auto xml = juce::XmlDocument::parse(file))
            drawing = juce::Drawable::createFromSVG(*xml);

        if (drawing == nullptr)
        {
            state.SkipWithError("The drawing was refused");
            return;
        }

        for (const auto size : {juce::Rectangle<int>(320, 180), juce::Rectangle<int>(1280, 720)})
        {
            juce::Image view(juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
            juce::Graphics g(view);
            drawing->drawWithin(g, size.toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }

        peak = std::max(peak, allocations.getPeakHeldBytes());
    }

    state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}

const auto familiesRegistered = []
{
    for (const auto& family : test::getDrawingFamilies())
    {
        auto name = "readAndDrawFamily/" + family.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        benchmark::RegisterBenchmark(name.c_str(), readAndDrawFamily, &family)
            ->ArgName("throughOurReader")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    }

    return true;
}();

BENCHMARK_CAPTURE(readAndDrawAtEdge, scaledClips, &makeScaledClips)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, lettersInClips, &makeLettersInClips)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, strokedClips, &makeStrokedClips)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, copiedStops, &makeCopiedStops)->Apply(inEveryView);
BENCHMARK_CAPTURE(readAndDrawAtEdge, textsOverTheView, &makeTextsOverTheView)->Apply(inEveryView);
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
} // namespace
} // namespace ostrel
