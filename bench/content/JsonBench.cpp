#include "bench/content/LegacyJsonReader.h"
#include "content/files/DescriptionFiles.h"
#include "storage/Json.h"
#include "storage/JsonLimits.h"
#include "storage/Locations.h"
#include "tests/content/items/TinyItems.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

namespace ostrel::test
{
namespace
{
constexpr auto benchDescription = "Description.json";

/** The descriptions of 32 MB that cost a reader the most, each of another kind; all but the last are read whole by
    the product. The first is the costliest that it keeps. */
struct CostlyDescription
{
    const char* label;
    std::string (*make)();
};

std::string withBulk(const std::string& bulk)
{
    return R"({"ID": 1, "Name": "Hall", "Version": 1, "PlaybackSystemsJSONs": [{"Name": "Near.json"}], "Tooltip": )"
           + bulk + "}";
}

std::string arrayOfTimes(int times, const std::string& element)
{
    return "["
           + repeatText(
               times, [&](int) { return element; }, ",")
           + "]";
}

const CostlyDescription costlyDescriptions[] = {
    {"the most values, each a number of 14 digits",
     [] { return withBulk(arrayOfTimes(static_cast<int>(JsonLimits::values) - 20, "12345678901234")); }},
    {"the most objects and arrays",
     [] { return withBulk(arrayOfTimes(static_cast<int>(JsonLimits::containers) - 20, R"({"ID": 12345678901234})")); }},
    {"strings of a megabyte", [] { return withBulk(arrayOfTimes(31, '"' + std::string((1 << 20) - 8, 'x') + '"')); }},
    {"2.6 million keys that the product does not know",
     []
     {
         return withBulk("{"
                         + repeatText(
                             2'600'000, [](int i) { return "\"k" + std::to_string(i) + "\":0"; }, ",")
                         + "}");
     }},
    {"16 million numbers, refused by the new reader", [] { return withBulk(arrayOfTimes(16'000'000, "1")); }},
};

template <juce::Result (*parse)(const juce::String&, juce::var&)>
void readCostlyDescription(benchmark::State& state)
{
    const auto& [label, make] = costlyDescriptions[state.range()];
    const auto text = make();
    const auto made = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
    std::size_t peak = 0;
    bool wasRead = false;

    for ([[maybe_unused]] const auto iteration : state)
    {
        const AllocationCounter allocations;
        juce::var value;
        wasRead = parse(made, value).wasOk();
        value = juce::var();
        peak = std::max(peak, allocations.getPeakHeldBytes());
    }

    state.SetLabel(std::string(label) + (wasRead ? ", read" : ", refused"));
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
    state.counters["peak MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["peak per byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
}

juce::Result parseJsonNow(const juce::String& text, juce::var& value)
{
    return parseJson(text, value);
}

/** Target: each within a second, and a few times its bytes in memory. */
BENCHMARK(readCostlyDescription<parseJsonNow>)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(readCostlyDescription<parseJsonAsBefore>)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

/** The whole load of an enciphered space: the costliest description, or one that names a system of 30 MB 20 times.
    Target: within a second. */
void loadCostlySpace(benchmark::State& state)
{
    const Sandbox sandbox;
    auto files = makeSpace(1, "Hall");
    if (state.range() == 0)
    {
        // About as many numbers as an enciphered description within the 32 MB of a file holds, one to a line.
        files[benchDescription] = withBulk(arrayOfTimes(1'000'000, "1234567890"));
    }
    else
    {
        files[benchDescription] = withBulk("0");
        files = withText(files, benchDescription, R"([{"Name": "Near.json"}])",
                         arrayOfTimes(20, R"({"Name": "Near.json"})"));
        files = withText(files, "Near.json", "{",
                         "{\"Padding\": " + arrayOfTimes(30, '"' + std::string((1 << 20) - 8, 'x') + '"') + ", ");
    }
    const auto folder = writeItem(getUserRootFolder().getChildFile("Spaces/1"), files);

    for ([[maybe_unused]] const auto iteration : state)
        if (!loadDescription<SpaceContentDescription>(folder))
            state.SkipWithError("The space was not loaded");

    state.SetLabel(state.range() == 0 ? "a million numbers" : "one system of 30 MB named 20 times");
}

BENCHMARK(loadCostlySpace)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace ostrel::test
