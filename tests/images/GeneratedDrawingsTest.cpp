#include "tests/images/DrawingGenerator.h"
#include "tests/images/DrawingTrial.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

// Each case is a drawing of its own, written to a file, read and drawn in the worker at both of a tile's sizes within
// its budget of time and memory, whole or refused, and never a crash or a hang of the worker's client. A failure names
// its case and seed. AMBIREX_DRAWING_SEED, AMBIREX_DRAWING_FIRST and AMBIREX_DRAWINGS choose other cases; with
// AMBIREX_DRAWING_KEEP naming a folder, each case's drawing is written there as "drawing.svg" before it is read, so
// that the one that brought a crash or a hang remains.
namespace ostrel::test
{
namespace
{
std::uint64_t readSetting(const char* name, std::uint64_t fallback)
{
    const auto text = juce::SystemStats::getEnvironmentVariable(name, {});
    return text.isEmpty() ? fallback : static_cast<std::uint64_t>(text.getLargeIntValue());
}

void runGeneratedDrawings(std::uint64_t seed, std::uint64_t firstCase, std::uint64_t count)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    seed = readSetting("AMBIREX_DRAWING_SEED", seed);
    firstCase = readSetting("AMBIREX_DRAWING_FIRST", firstCase);
    count = readSetting("AMBIREX_DRAWINGS", count);
    const auto keepFolder = juce::SystemStats::getEnvironmentVariable("AMBIREX_DRAWING_KEEP", {});

    const auto folder = getSandboxFolder().getChildFile("drawings");
    ASSERT_TRUE(folder.createDirectory());
    writeLinkedPictures(folder);
    const auto file = folder.getChildFile("drawing.svg");

    for (auto index = firstCase; index < firstCase + count; ++index)
    {
        const auto name = "case " + std::to_string(index) + " of seed " + std::to_string(seed);
        SCOPED_TRACE(name + ", again alone with AMBIREX_DRAWING_SEED=" + std::to_string(seed)
                     + " AMBIREX_DRAWING_FIRST=" + std::to_string(index) + " AMBIREX_DRAWINGS=1");
        const auto drawing = DrawingGenerator(seed * 1'000'003 + index).makeDrawing();

        if (keepFolder.isNotEmpty())
            juce::File(keepFolder).getChildFile("drawing.svg").replaceWithData(drawing.data(), drawing.size());

        ASSERT_TRUE(file.replaceWithData(drawing.data(), drawing.size()));
        // In the worker, as the product reads every drawing from outside: a costly part is refused by its budget.
        tryDrawingInWorker(file, name);

        if (testing::Test::HasFailure())
            return;
    }
}

/** The quick cases in parts, each a test of its own, so that the drawings refused at the worker's deadline, which each
    take it, spread over tests that run side by side. */
constexpr std::uint64_t generatedParts = 20;

class GeneratedDrawings : public testing::TestWithParam<std::uint64_t>
{};

TEST_P(GeneratedDrawings, AreReadAndDrawnWithinTheirTimeAndMemory)
{
    const auto perPart = (isSanitizedBuild ? 500 : 3000) / generatedParts;
    runGeneratedDrawings(2, GetParam() * perPart, perPart);
}

INSTANTIATE_TEST_SUITE_P(Parts, GeneratedDrawings, testing::Range(std::uint64_t{0}, generatedParts));

TEST(GeneratedDrawingsSlow, ManyMoreAreReadAndDrawnWithinTheirTimeAndMemory)
{
    runGeneratedDrawings(2, 3000, isSanitizedBuild ? 2000 : 30'000);
}
} // namespace
} // namespace ostrel::test
