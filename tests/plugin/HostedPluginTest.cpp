/*
 * Runs the plug-in in a host and compares what it plays with a reference computed from the test
 * content. Most tests take the same course: write the state or settings files if needed, create an
 * instance, prepare it, let it settle, then measure its output against computeOutput. Files are
 * written before the instance that is to start from them. Other tests check what the plug-in says
 * of itself, where it must pass audio untouched, and what outlives an instance: saved state,
 * presets and the current preset.
 */
#include "storage/Locations.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"
#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <thread>

namespace ostrel::test
{
namespace
{

class HostedPlugin : public testing::Test
{
protected:
    HostedPlugin() { installTestContent(); }

    // Comparisons go sample by sample, so the plug-in has to be settled before it is returned. The
    // caller owns the instance.
    std::unique_ptr<juce::AudioPluginInstance> startPlaying(double sampleRate = 48000.0)
    {
        auto plugin = host.createInstance();
        prepare(*plugin, sampleRate);
        playUntilSteady(*plugin);
        return plugin;
    }

    // The plug-in must already run at the sound's sample rate, since the same noise samples go to
    // both sides without conversion.
    double getErrorAgainst(juce::AudioProcessor& plugin, const Sound& sound) const
    {
        return getErrorDb(play(plugin, noise), computeOutput(noise, sound));
    }

    PluginHost host;
    const Audio noise = makeNoise(2, 6000);
};

TEST_F(HostedPlugin, IntroducesItselfAsAStereoEffect)
{
    EXPECT_EQ(host.getDescription().name, "Ambirex 2");
    EXPECT_EQ(host.getDescription().manufacturerName, "OSTREL");
    EXPECT_EQ(host.getDescription().version, "2.0.2");
    EXPECT_FALSE(host.getDescription().isInstrument);

    const auto plugin = host.createInstance();
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);

    // The test fixes the order as well as the names, so a parameter that is added or moved fails
    // it.
    std::vector<juce::String> names;

    for (const auto* parameter : plugin->getParameters())
        names.push_back(parameter->getName(128));

    // The last is the wrapper's own, which every VST3 effect has.
    EXPECT_THAT(names, testing::ElementsAre("Plugin State", "Volume", "Safe headroom", "", "Bypass"));
}

TEST_F(HostedPlugin, SoundsAsComputedFromTheContent)
{
    struct Case
    {
        const char* selections;
        Sound sound;
        const char* privateParameters = "";
    };

    // The expected values follow from the files: a "Compensation mix" of 30 becomes 0.3, and the
    // "rm" of 1.5 applies because its ID, 12, is that of the selected environment.
    const Case cases[]{
        {"", {}},
        {R"(kSpatialEngineOrder="5")", {.sampleRate = 44100, .order = 5}},
        {R"(kSpatialEngineOn="1")", {.realTimeEngine = true}},
        {R"(kSpatialEngineOn="1" kSpatialEngineOrder="5")", {.sampleRate = 44100, .order = 5, .realTimeEngine = true}},
        {R"(kSelectedSpacePlaybackSystem="112" kSelectedBinauralprofile="22")",
         {.playbackSystem = ids::studioFar, .profile = ids::ownProfile}},
        {R"(kSelectedEnvironment="12" kRoominess='{"roominessBundle": [{"ID": 12, "rm": 1.5}]}')",
         {.playbackSystem = ids::hallStage, .ambience = 1.5}},
        {R"(kSelectedEnvironment="31")", {.emulation = true}},
        {R"(kHeadphoneCompensation="41")", {.compensationMix = 1.0}},
        {R"(kSelectedEnvironment="31" kHeadphoneCompensation="41")",
         {.sampleRate = 44100, .emulation = true, .compensationMix = 0.3, .latency = 512},
         R"(<PARAM id="Compensation mix" value="30"/>)"},
        {R"(kHeadphoneCompensation="41")",
         {.compensationMix = 0.5, .latency = 512},
         R"(<PARAM id="Compensation mix" value="50"/>)"},
    };

    for (const auto& [selections, sound, privateParameters] : cases)
    {
        SCOPED_TRACE(selections);
        writeStateFile(selections, {}, privateParameters);
        // The latency expected decides the setting: 0 leaves the settings empty, 512 turns
        // "zero_latency" off. Both files are written for each case before its instance starts.
        writeText(getSettingsFile(), sound.latency == 0 ? "{}" : R"({"zero_latency": false})");

        const auto plugin = startPlaying(sound.sampleRate);
        EXPECT_LT(getErrorAgainst(*plugin, sound), -80.0);
        EXPECT_EQ(plugin->getLatencySamples(), sound.latency);
    }
}

TEST_F(HostedPlugin, PlaysTheSameRoomAtAllSixRatesWithAnyBlockLengths)
{
    const auto plugin = host.createInstance();

    // One instance goes through all the rates, and each step changes between the multiples of 48
    // kHz and of 44.1 kHz, so anything kept from the preparation before would be heard.
    for (const auto& [rate, baseRate] :
         {std::pair{192000, 48000}, {44100, 44100}, {96000, 48000}, {176400, 44100}, {48000, 48000}, {88200, 44100}})
    {
        SCOPED_TRACE(rate);
        prepare(*plugin, rate);
        playUntilSteady(*plugin);
        const auto inRandomBlocks = play(*plugin, makeSine(1000.0, rate));
        // Settles again, so that the second playing, in blocks of 512, starts from the same
        // condition as the first.
        playUntilSteady(*plugin);

        // The reference is computed at the base rate, for example 48000 for 192000, so its samples
        // do not line up with those played. Hence the level of the tone is compared, to within
        // 0.05 dB. The two playings share a rate and are compared sample by sample.
        const auto expected = computeOutput(makeSine(1000.0, baseRate), {.sampleRate = baseRate});
        EXPECT_NEAR(measureLevelDb(inRandomBlocks, 1000.0), measureLevelDb(expected, 1000.0), 0.05);
        EXPECT_LT(getErrorDb(inRandomBlocks, play(*plugin, makeSine(1000.0, rate), 512)), -80.0);
    }
}

TEST_F(HostedPlugin, PassesOtherRatesAndOfflineRendersBitForBit)
{
    const auto plugin = startPlaying();
    findParameter(*plugin, "Volume").setValue(1.0f);

    // 47999 is one hertz off a supported rate, and 384000 is eight times 48000, where the highest
    // supported rate is four times.
    for (const auto rate : {22050.0, 47999.0, 100000.0, 384000.0})
    {
        prepare(*plugin, rate);
        EXPECT_TRUE(isIdentical(play(*plugin, noise), noise)) << rate;
    }

    plugin->setNonRealtime(true);
    prepare(*plugin, 48000.0);
    EXPECT_TRUE(isIdentical(play(*plugin, noise), noise));

    // Offline rendering passes the audio untouched unless this parameter is 0. A new instance is
    // created so that it starts from the file just written.
    writeStateFile("", {}, R"(<PARAM id="Auto-bypass on render" value="0"/>)");
    const auto rendering = host.createInstance();
    rendering->setNonRealtime(true);
    prepare(*rendering, 48000.0);
    playUntilSteady(*rendering);
    EXPECT_LT(getErrorAgainst(*rendering, {}), -80.0);
}

TEST_F(HostedPlugin, StartsAgainFromTheStateThatWasSavedLast)
{
    writeStateFile(R"(kSelectedEnvironment="12")");
    juce::MemoryBlock earlier;
    {
        const auto plugin = startPlaying();
        plugin->getStateInformation(earlier);
        findParameter(*plugin, "Volume").setValue(0.375f);
        // The change of the parameter reaches the plug-in with a block of audio, so one has to be
        // played before the state is saved.
        play(*plugin, noise);

        // The block itself is dropped; the call matters, since saving also writes the state file.
        // The next instance is handed the earlier block and must still come up with the later
        // volume, 0.375, which is -6 dB.
        juce::MemoryBlock later;
        plugin->getStateInformation(later);
    }

    const auto plugin = host.createInstance();
    plugin->setStateInformation(earlier.getData(), static_cast<int>(earlier.getSize()));
    prepare(*plugin, 48000.0);
    playUntilSteady(*plugin);

    EXPECT_NEAR(findParameter(*plugin, "Volume").getValue(), 0.375f, 1.0e-6f);
    EXPECT_LT(getErrorAgainst(*plugin, {.playbackSystem = ids::hallStage, .volumeDb = -6.0}), -80.0);
}

TEST_F(HostedPlugin, KeepsThePresetsAndTheCurrentOneThroughARestart)
{
    const auto* const quiet =
        R"(<PlugInState ProductName="Ambirex 2"><parameters><PARAM id="Volume" value="-9"/></parameters>
        <privateParameters/><NonParData kSelectedEnvironment="12"/></PlugInState>)";
    writeText(getFactoryRootFolder().getChildFile("Presets/Rooms/Quiet.xml"),
              juce::String("<PlugInPreset BuiltIn=\"1\">") + quiet + "</PlugInPreset>");

    // Scanning the module has started it once; now for the first time with the preset.
    getPresetsFolder().deleteRecursively();
    // The instance is gone at once; starting it is enough to copy the factory preset into the
    // emptied folder.
    host.createInstance();

    // The first start copied it; the user has changed the copy, and made it current.
    const auto copy = getPresetsFolder().getChildFile("Rooms/Quiet.xml");
    ASSERT_TRUE(copy.existsAsFile());
    // The copy now differs from the factory's preset in BuiltIn alone, so a start that copied it
    // again would show as a "1" in the check at the end.
    writeText(copy, juce::String("<PlugInPreset BuiltIn=\"0\">") + quiet + "</PlugInPreset>");
    writeText(getStateFile(),
              juce::String(quiet).replace("<parameters>", "<LastPresetInfo Name=\"" + copy.getFullPathName()
                                                              + "\" Edited=\"0\"/><parameters>"));

    // The second start reads the state file that the first has written, so a current preset lost
    // in saving would show there.
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        PluginHost restarted;
        const auto plugin = restarted.createInstance();
        prepare(*plugin, 48000.0);
        playUntilSteady(*plugin);
        EXPECT_LT(getErrorAgainst(*plugin, {.playbackSystem = ids::hallStage, .volumeDb = -9.0}), -80.0);

        // Asked for its state, the plug-in writes the user's file, which the block holds as well.
        juce::MemoryBlock block;
        plugin->getStateInformation(block);
        const auto state = parseXml(getStateFile().loadFileAsString(), getStateVocabulary());
        ASSERT_NE(state, nullptr);
        const auto* current = state->getChildByName("LastPresetInfo");
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getStringAttribute("Name"), copy.getFullPathName());
        EXPECT_EQ(current->getStringAttribute("Edited"), "0");
        EXPECT_THAT(copy.loadFileAsString().toStdString(), testing::HasSubstr(R"(BuiltIn="0")"));
    }
}

TEST_F(HostedPlugin, PlaysTheFactoryContentOfItsInstallation)
{
    // Has to happen before the instance starts, so that it finds the content of the installation
    // and not that of the test.
    setVariable("AMBIREX_INSTALL_FOLDER", std::nullopt);
    const auto plugin = startPlaying();

    // A click that merely passed through would be over at once.
    const auto click = play(*plugin, makeAudio(2, 4800, [](int, int i) { return i == 0; }));
    // The click is the first sample of 4800. The second half, from 50 to 100 ms at 48 kHz, holds
    // only what the room adds, and it must rise above -80 dB.
    EXPECT_GT(click.getMagnitude(2400, 2400), 1.0e-4f);
}

} // namespace
} // namespace ostrel::test
