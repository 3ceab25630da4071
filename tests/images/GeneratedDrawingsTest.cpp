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

/** Runs one of `parts` equal shares of the cases from `firstCase` on, `count` in all, or of those that the environment
    names instead. Parts run side by side as tests of their own, since each drawing refused at the worker's deadline
    takes it whole. */
void runGeneratedDrawings(std::uint64_t seed, std::uint64_t firstCase, std::uint64_t count, std::uint64_t part,
                          std::uint64_t parts)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    seed = readSetting("AMBIREX_DRAWING_SEED", seed);
    firstCase = readSetting("AMBIREX_DRAWING_FIRST", firstCase);
    count = readSetting("AMBIREX_DRAWINGS", count);
    const auto from = firstCase + count * part / parts, to = firstCase + count * (part + 1) / parts;
    const auto keepFolder = juce::SystemStats::getEnvironmentVariable("AMBIREX_DRAWING_KEEP", {});

    const auto folder = getSandboxFolder().getChildFile("drawings");
    ASSERT_TRUE(folder.createDirectory());
    writeLinkedPictures(folder);
    const auto file = folder.getChildFile("drawing.svg");

    for (auto index = from; index < to; ++index)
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

/** Tests in which the quick and the slow cases run, each taking one share of them. */
constexpr std::uint64_t quickParts = 20, slowParts = 40;

class GeneratedDrawings : public testing::TestWithParam<std::uint64_t>
{};

TEST_P(GeneratedDrawings, AreReadAndDrawnWithinTheirTimeAndMemory)
{
    runGeneratedDrawings(2, 0, isSanitizedBuild ? 500 : 3000, GetParam(), quickParts);
}

INSTANTIATE_TEST_SUITE_P(Parts, GeneratedDrawings, testing::Range(std::uint64_t{0}, quickParts));

class GeneratedDrawingsSlow : public testing::TestWithParam<std::uint64_t>
{};

TEST_P(GeneratedDrawingsSlow, ManyMoreAreReadAndDrawnWithinTheirTimeAndMemory)
{
    runGeneratedDrawings(2, 3000, isSanitizedBuild ? 2000 : 30'000, GetParam(), slowParts);
}

INSTANTIATE_TEST_SUITE_P(Parts, GeneratedDrawingsSlow, testing::Range(std::uint64_t{0}, slowParts));
} // namespace
} // namespace ostrel::test
