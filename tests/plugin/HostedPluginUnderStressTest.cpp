#include "tests/host/AudioThread.h"
#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>
#include <thread>

namespace ostrel::test
{
namespace
{

// What hosts do that a plug-in may not expect: the order of calls, and calls from several threads at once.
class HostedPluginUnderStress : public testing::Test
{
protected:
    HostedPluginUnderStress() { installTestContent(); }

    /** Plays audio in blocks of random lengths, from none to the largest that the plug-in was prepared for. */
    static Audio playUpToBlockSize(juce::AudioProcessor& plugin, Audio audio)
    {
        juce::MidiBuffer noMidi;
        juce::Random random(5);

        for (int start = 0, length = 0; start < audio.getNumSamples(); start += length)
        {
            length = std::min(random.nextInt(plugin.getBlockSize() + 1), audio.getNumSamples() - start);
            Audio block(audio.getArrayOfWritePointers(), 2, start, length);
            plugin.processBlock(block, noMidi);
        }

        return audio;
    }

    /** 44.1 kHz for its multiples, else 48 kHz. */
    static int getBaseRate(int rate) { return rate % 44100 == 0 ? 44100 : 48000; }

    /** The base rates, twice and four times those. At any other rate the audio passes untouched. */
    static bool isRateSupported(int rate)
    {
        const auto ratio = rate / getBaseRate(rate);
        return rate % getBaseRate(rate) == 0 && (ratio == 1 || ratio == 2 || ratio == 4);
    }

    /** Asserts that the plug-in, settled, sounds as the content says: at 44.1 and 48 kHz sample by sample, at twice and
        four times those by the level of a tone, and at any other rate bit for bit.
    */
    static void expectTheRightSound(juce::AudioPluginInstance& plugin)
    {
        const auto rate = static_cast<int>(plugin.getSampleRate());
        const auto baseRate = getBaseRate(rate);
        const auto noise = makeNoise(2, 6000);

        if (!isRateSupported(rate))
        {
            EXPECT_TRUE(isIdentical(playUpToBlockSize(plugin, noise), noise));
            return;
        }

        playUntilSteady(plugin);

        if (rate == baseRate)
        {
            EXPECT_LT(getErrorDb(playUpToBlockSize(plugin, noise), computeOutput(noise, {.sampleRate = rate})), -80.0);
            return;
        }

        const auto tone = playUpToBlockSize(plugin, makeSine(1000.0, rate));
        const auto expected = computeOutput(makeSine(1000.0, baseRate), {.sampleRate = baseRate});
        EXPECT_NEAR(measureLevelDb(tone, 1000.0), measureLevelDb(expected, 1000.0), 0.05);
    }

    PluginHost host;
};

struct Preparation
{
    double sampleRate;
    int maxBlockSize;
    bool releaseFirst;
};

/** Every rate with every largest block size, in an order of their own, cut into four sequences that run apart. */
std::vector<Preparation> getPreparations(int sequence)
{
    constexpr std::size_t sequenceCount = 4;
    std::vector<Preparation> all;
    for (const auto rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 32000.0, 132300.0})
        for (const auto blockSize : {1, 64, 500, 4096})
            all.push_back({rate, blockSize, false});

    std::shuffle(all.begin(), all.end(), std::mt19937(17));
    for (size_t i = 0; i < all.size(); i += 2)
        all[i].releaseFirst = true;

    const auto length = all.size() / sequenceCount;
    const auto start = all.begin() + static_cast<std::ptrdiff_t>(length) * sequence;
    return {start, start + static_cast<std::ptrdiff_t>(length)};
}

class HostedPluginPrepared : public HostedPluginUnderStress, public testing::WithParamInterface<int>
{};

TEST_P(HostedPluginPrepared, AtEveryRateAndBlockSizeInAnyOrder)
{
    const auto plugin = host.createInstance();

    for (const auto& [rate, blockSize, releaseFirst] : getPreparations(GetParam()))
    {
        SCOPED_TRACE(juce::String(rate) + " Hz, blocks up to " + juce::String(blockSize)
                     + (releaseFirst ? ", released" : ", not released"));

        // As a host does. JUCE's own host tells the plug-in nothing if its rate and size were set beforehand.
        if (releaseFirst)
            plugin->releaseResources();
        plugin->prepareToPlay(rate, blockSize);

        // What a host may send, and then the tails of the filters dying away, which is where denormals arise. At
        // the rates that the plug-in leaves alone it passes what it gets.
        auto input = makeNoise(2, 4096 + static_cast<int>(rate) / 4, 2);
        input.clear(4096, input.getNumSamples() - 4096);
        if (isRateSupported(static_cast<int>(rate)))
        {
            const auto inf = std::numeric_limits<float>::infinity();
            for (const auto& [channel, i, sample] : {std::tuple{0, 100, std::nanf("")},
                                                     {1, 200, inf},
                                                     {0, 300, -inf},
                                                     {1, 400, 1.0e-40f},
                                                     {0, 500, 1.0e30f}})
                input.setSample(channel, i, sample);
        }
        EXPECT_EQ(countBadSamples(playUpToBlockSize(*plugin, input)), 0);

        // Settling in blocks of one sample costs a sanitized build minutes, and checks no path that the blocks above
        // have not taken: there the optimised build alone compares the sound.
        if (!isSanitizedBuild || blockSize > 1 || !isRateSupported(static_cast<int>(rate)))
            expectTheRightSound(*plugin);
    }
}

INSTANTIATE_TEST_SUITE_P(, HostedPluginPrepared, testing::Range(0, 4));

TEST_F(HostedPluginUnderStress, PlaysCleanlyWhileOtherThreadsChangeItAndThenSoundsAsBefore)
{
    using Disturbance = std::function<void(juce::AudioPluginInstance&, juce::Random&)>;

    const auto throwParameter = [](juce::AudioPluginInstance& plugin, juce::Random& random)
    {
        const auto& parameters = plugin.getParameters();
        parameters[random.nextInt(parameters.size())]->setValueNotifyingHost(random.nextFloat());
    };

    const auto saveAndRestore = [](juce::AudioPluginInstance& plugin, juce::Random&)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation(state);
        plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    };

    struct Case
    {
        const char* what;
        std::vector<Disturbance> threads;
    };

    const Case cases[]{
        {"parameters from two threads", {throwParameter, throwParameter}},
        {"the state saved and restored", {saveAndRestore}},
        {"both at once", {throwParameter, saveAndRestore, throwParameter}},
    };

    for (const auto& [what, disturbances] : cases)
    {
        SCOPED_TRACE(what);
        const auto plugin = host.createInstance();
        std::vector<float> defaults;
        for (const auto* parameter : plugin->getParameters())
            defaults.push_back(parameter->getDefaultValue());

        prepare(*plugin, 48000.0, 512);
        playUntilSteady(*plugin);

        std::atomic<int> changes{0}, running{0};
        {
            const AudioThread audio(*plugin);
            std::vector<std::jthread> threads;

            for (size_t i = 0; i < disturbances.size(); ++i)
                threads.emplace_back(
                    [&, i](const std::stop_token& stop)
                    {
                        ++running;
                        juce::Random random(static_cast<juce::int64>(i));
                        while (!stop.stop_requested())
                        {
                            disturbances[i](*plugin, random);
                            ++changes;
                        }
                        --running;
                    });

            // The host's message thread goes on meanwhile: JUCE's host locks it to save a state.
            EXPECT_TRUE(pumpUntil([&] { return changes >= 300 && audio.getBlocksPlayed() >= 3000; }));
            for (auto& thread : threads)
                thread.request_stop();
            EXPECT_TRUE(pumpUntil([&] { return running == 0; }));
            threads.clear();
            EXPECT_EQ(audio.getBadSamples(), 0);
        }

        for (int i = 0; i < plugin->getParameters().size(); ++i)
            plugin->getParameters()[i]->setValueNotifyingHost(defaults[static_cast<size_t>(i)]);

        expectTheRightSound(*plugin);
    }
}

TEST_F(HostedPluginUnderStress, SixteenInstancesPlayAtOnceOnOneUserFolder)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    for (int i = 0; i < 16; ++i)
    {
        plugins.push_back(host.createInstance());
        prepare(*plugins.back(), 48000.0, 512);
    }

    {
        std::vector<std::unique_ptr<AudioThread>> audio;
        for (const auto& plugin : plugins)
            audio.push_back(std::make_unique<AudioThread>(*plugin));

        // Meanwhile they all save and restore the one state that they share.
        std::atomic<size_t> finished{0};
        std::vector<std::jthread> savers;
        for (const auto& plugin : plugins)
            savers.emplace_back(
                [&finished, &plugin = *plugin]
                {
                    for (int i = 0; i < 10; ++i)
                    {
                        juce::MemoryBlock state;
                        plugin.getStateInformation(state);
                        plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
                    }
                    ++finished;
                });

        EXPECT_TRUE(pumpUntil(
            [&]
            {
                return finished == savers.size()
                       && std::ranges::all_of(audio,
                                              [](const auto& thread) { return thread->getBlocksPlayed() > 300; });
            }));
        savers.clear();

        for (const auto& thread : audio)
            EXPECT_EQ(thread->getBadSamples(), 0);
    }

    for (const auto& plugin : plugins)
        expectTheRightSound(*plugin);

    // The state is whole, and what one saves the next starts from.
    findParameter(*plugins[5], "Volume").setValueNotifyingHost(0.375f);
    juce::MemoryBlock state;
    plugins[5]->getStateInformation(state);
    plugins.clear();

    const auto next = host.createInstance();
    next->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_NEAR(findParameter(*next, "Volume").getValue(), 0.375f, 1.0e-6f);
}

} // namespace
} // namespace ostrel::test
