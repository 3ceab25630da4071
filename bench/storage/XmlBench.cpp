#include "constants/NonParameterKeys.h"
#include "constants/RecordKeys.h"
#include "constants/StateKeys.h"
#include "content/library/RoomSettings.h"
#include "images/drawing/DrawingVocabulary.h"
#include "storage/Json.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"

#include <benchmark/benchmark.h>

namespace ostrel
{
namespace
{
constexpr auto frameworkAlone = 1;

/** The state as the processor writes it, with the equaliser of every space touched. */
juce::String makeState(int spaces)
{
    RoomSettings settings;
    for (int id = 1; id <= spaces; ++id)
        settings.changeBand(id, id % 8, [&](EQBandParams& band) { band.gain = static_cast<float>(id % 24) - 12.0f; });

    juce::XmlElement state(StateXmlKeys::plugInState);
    state.setAttribute(StateXmlKeys::productName, "Ambirex 2");
    auto* data = state.createNewChildElement(StateXmlKeys::nonParData);
    for (const auto& row : NonParameterDataKeyTable)
        data->setAttribute(row.name, "0");
    data->setAttribute(NonParameterDataKeyTable[kRoomEQs].name, toJsonText(settings.getEQBundle()));
    return state.toString();
}

/** Favourites as they are written, `count` of them, with names of `nameBytes`. */
juce::String makeFavourites(int count, int nameBytes)
{
    juce::XmlElement root(FavouritesKeys::root);
    for (int i = 0; i < count; ++i)
    {
        auto* child = root.createNewChildElement(FavouritesKeys::childPrefix + juce::String(i));
        child->setAttribute(FavouritesKeys::id, juce::String(1'000'000 + i));
        child->setAttribute(FavouritesKeys::name, juce::String::repeatedString("Room", nameBytes / 4));
    }
    return root.toString();
}

/** 32 MB of values of 512 KB, each with 13,000 references: what costs the framework's parser most per byte. */
juce::String makeQuotedValues(const juce::String& head, const juce::String& tail, const juce::String& element)
{
    const auto references = juce::String::repeatedString("&quot;", 13'000);
    // After the plain text, where each reference costs the framework's parser a copy of all that came before.
    const auto value = juce::String::repeatedString("x", 512 * 1024 - references.length()) + references;
    juce::MemoryOutputStream text;
    text << head;
    for (int i = 0; i < 62; ++i)
        text << "<" << element << juce::String(i) << " Name=\"" << value << "\" value=\"\"/>";
    text << tail;
    return text.toString();
}

/** A drawing at its bound of 8 MB: a path whose data end in 20,000 references. */
juce::String makeCostliestDrawing()
{
    const auto references = juce::String::repeatedString("&#32;", 20'000);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\""
           + juce::String::repeatedString("M0 0", (8 << 20) / 4 - references.length() / 4 - 40) + references
           + "\"/></svg>";
}

/** A preset of 7.9 million empty elements, 32 MB. */
juce::String makeEmptyElements()
{
    return "<PlugInPreset><PlugInState>" + juce::String::repeatedString("<PARAM/>", 3'950'000)
           + "</PlugInState></PlugInPreset>";
}

/** Reads the text with expat into the vocabulary's tree, or with the framework's parser alone (argument 1), which
    is what today's reader came down to. */
void read(benchmark::State& state, const juce::String& text, const XmlVocabulary& vocabulary)
{
    for ([[maybe_unused]] const auto iteration : state)
    {
        auto root = state.range(0) == frameworkAlone ? juce::parseXML(text) : parseXml(text, vocabulary);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.getNumBytesAsUTF8()));
}

void readState(benchmark::State& state)
{
    static const auto small = makeState(1'000), large = makeState(10'000);
    read(state, state.range(1) == 1'000 ? small : large, getStateVocabulary());
}

void readFavourites(benchmark::State& state)
{
    static const auto text = makeFavourites(10'000, 16);
    read(state, text, getFavouritesVocabulary());
}

void readCostliestState(benchmark::State& state)
{
    static const auto text = makeQuotedValues("<PlugInState><parameters>", "</parameters></PlugInState>", "PARAM");
    read(state, text, getStateVocabulary());
}

void readCostliestPreset(benchmark::State& state)
{
    static const auto text = makeEmptyElements();
    read(state, text, getPresetVocabulary());
}

void readCostliestFavourites(benchmark::State& state)
{
    static const auto text = makeQuotedValues("<Favourites>", "</Favourites>", "fav");
    read(state, text, getFavouritesVocabulary());
}

/** Favourites at the bound of elements with long names: the most that a file of 32 MB keeps. */
void readLargestFavourites(benchmark::State& state)
{
    static const auto text = makeFavourites(99'999, 300);
    read(state, text, getFavouritesVocabulary());
}

void readCostliestDrawing(benchmark::State& state)
{
    static const auto text = makeCostliestDrawing();
    read(state, text, getDrawingVocabulary());
}

BENCHMARK(readState)->ArgsProduct({{0, frameworkAlone}, {1'000, 10'000}})->Unit(benchmark::kMillisecond);
BENCHMARK(readFavourites)->Arg(0)->Arg(frameworkAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(readCostliestState)->Arg(0)->Arg(frameworkAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readCostliestPreset)->Arg(0)->Arg(frameworkAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readCostliestFavourites)->Arg(0)->Arg(frameworkAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readCostliestDrawing)->Arg(0)->Arg(frameworkAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readLargestFavourites)->Arg(0)->Arg(frameworkAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace ostrel
