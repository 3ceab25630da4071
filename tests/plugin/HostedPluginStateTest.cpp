#include "tests/host/AudioThread.h"
#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/WrapperStates.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::test
{
namespace
{
using namespace std::string_literals;

// The bytes that reach the plug-in's component, in a std::string for its literals with zeros in them.
using Bytes = std::string;

const auto trailerText = "JUCEPrivateData"s;

Bytes repeat(const Bytes& part, int times)
{
    Bytes repeated;
    for (int i = 0; i < times; ++i)
        repeated += part;
    return repeated;
}

/** Each child has no property and one child. */
Bytes makeNestedChildren(int depth)
{
    return "JUCEPrivateData\0"s + "\0\1\1"s + repeat("a\0\0\1\1"s, depth) + "a\0\0\0"s;
}

/** The value of "Bypass" is an array of one array, and so on. */
Bytes makeNestedArrays(int depth)
{
    return "JUCEPrivateData\0"s + "\1\1"s + "Bypass\0"s + repeat("\1\1\7\1\1"s, depth) + "\1\1\2"s + "\0"s;
}

Bytes makeNoiseBytes(int size, int seed)
{
    juce::Random random(seed);
    Bytes bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(random.nextInt(256));
    return bytes;
}

/** The component's part of what the plug-in saved, as the host keeps it in its own document. */
Bytes getComponentState(juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock saved;
    plugin.getStateInformation(saved);
    const auto document = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    if (document == nullptr)
        throw std::runtime_error("The host saved no document");

    juce::MemoryBlock component;
    if (!component.fromBase64Encoding(document->getChildElementAllSubText("IComponent", {})))
        throw std::runtime_error("The host saved no state of the component");
    return {static_cast<const char*>(component.getData()), component.getSize()};
}

/** Gives the plug-in's component these bytes through the host, as when it opens a session that holds them. */
void handBack(juce::AudioPluginInstance& plugin, const Bytes& componentState)
{
    juce::XmlElement document("VST3PluginState");
    document.createNewChildElement("IComponent")
        ->addTextElement(juce::MemoryBlock(componentState.data(), componentState.size()).toBase64Encoding());

    juce::MemoryBlock saved;
    juce::AudioProcessor::copyXmlToBinary(document, saved);
    plugin.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
}

class HostedPluginState : public testing::Test
{
protected:
    HostedPluginState() { installTestContent(); }

    void setBypass(bool bypass)
    {
        findParameter(*plugin, "Bypass").setValue(bypass ? 1.0f : 0.0f);

        // The host hands the plug-in its parameters' changes with the next block.
        play(*plugin, makeNoise(2, 64));
    }

    Bytes saveWithBypass(bool bypass)
    {
        setBypass(bypass);
        return getComponentState(*plugin);
    }

    PluginHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin = host.createInstance();
    const Audio noise = makeNoise(2, 4800);
};

TEST_F(HostedPluginState, PlaysOnAfterAnyStateAndTakesTheBypassFromASoundOneAlone)
{
    prepare(*plugin, 48000.0);
    playUntilSteady(*plugin);

    const auto savedOn = saveWithBypass(true);
    const auto savedOff = saveWithBypass(false);

    // Sessions saved before keep their meaning: the trailer stays as it was, byte for byte.
    ASSERT_TRUE(savedOn.ends_with(withTrailer("", makeBypassTree(true))));
    ASSERT_TRUE(savedOff.ends_with(withTrailer("", makeBypassTree(false))));
    const auto processorPart = savedOn.substr(0, savedOn.size() - withTrailer("", makeBypassTree(true)).size());

    struct Row
    {
        std::string what;
        Bytes state;
        bool bypassBefore;
        bool bypassAfter;
    };

    // Each state that is not sound comes with the bypass on or off before it, and leaves it so.
    std::vector<Row> rows{
        {"saved with the bypass on", savedOn, false, true},
        {"saved with the bypass off", savedOff, true, false},
        {"empty", "", true, true},
        {"the text alone", trailerText, false, false},
        {"a private part of 1 GB declared in 47 bytes", withTrailer(Bytes(16, 'x'), "", 1u << 30), true, true},
        {"a size that wraps round", withTrailer(processorPart, makeBypassTree(false), ~std::uint64_t{0}), true, true},
        {"a size of 2^63", withTrailer(processorPart, makeBypassTree(false), std::uint64_t{1} << 63), true, true},
        {"a size that takes in the zeros", withTrailer("", makeBypassTree(false), 8 + 29), true, true},
        {"a size that takes in one zero", withTrailer("", makeBypassTree(false), 30), true, true},
        {"a size one byte too large", withTrailer(processorPart, makeBypassTree(false), 30), true, true},
        {"a size one byte too small", withTrailer(processorPart, makeBypassTree(true), 28), false, false},
        {"a size of 1", withTrailer(processorPart, makeBypassTree(true), 1), false, false},
        {"a size of 0", withTrailer(processorPart, makeBypassTree(true), 0), false, false},
        {"a tree of another name", withTrailer(processorPart, "Other" + makeBypassTree(true).substr(15)), false, false},
        {"private children nested 500,000 deep", withTrailer("", makeNestedChildren(500'000)), true, true},
        {"private arrays nested 200,000 deep", withTrailer("", makeNestedArrays(200'000)), false, false},
        {"a private array that claims 2,147,483,647 items",
         withTrailer("", "JUCEPrivateData\0"s + "\1\1"s + "Bypass\0"s + "\1\1\7"s + "\4\xff\xff\xff\x7f"s + "\0"s),
         false, false},
        {"a megabyte of noise that ends with the text", makeNoiseBytes(1 << 20, 1) + trailerText, true, true},
        {"a megabyte of noise as a tree of its declared size",
         withTrailer(processorPart, "JUCEPrivateData\0"s + makeNoiseBytes(1 << 20, 2)), false, false},
    };

    // A state cut short, from the end, keeps the bypass that was there before, not the one that it holds.
    for (const std::size_t cut : {1u, 14u, 15u, 23u, 24u, 60u, 61u, 1000u})
    {
        const bool before = cut % 2 == 0;
        const auto& saved = before ? savedOff : savedOn;
        rows.push_back(
            {"cut short by " + std::to_string(cut) + " bytes", saved.substr(0, saved.size() - cut), before, before});
    }

    // The tree cut short at each of its bytes, its size told truly: a reader that went on regardless would take the
    // bypass that it holds, the opposite of the one before.
    for (std::size_t length = 0; length < makeBypassTree(true).size(); ++length)
    {
        const bool before = length % 2 == 0;
        rows.push_back({"a tree of " + std::to_string(length) + " bytes",
                        withTrailer(processorPart, makeBypassTree(!before).substr(0, length)), before, before});
    }

    for (const auto& [what, state, bypassBefore, bypassAfter] : rows)
    {
        SCOPED_TRACE(what);
        setBypass(bypassBefore);

        handBack(*plugin, state);
        EXPECT_EQ(findParameter(*plugin, "Bypass").getValue(), bypassAfter ? 1.0f : 0.0f);

        const auto played = play(*plugin, noise);
        EXPECT_EQ(countBadSamples(played), 0);
        EXPECT_EQ(isIdentical(played, noise), bypassAfter);
    }
}

} // namespace
} // namespace ostrel::test
