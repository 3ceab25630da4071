/*
 * Feeds damaged copies of a plug-in state and of a preset to a live processor and checks after
 * each case that noise still comes out finite. Each test first lets the processor write a genuine
 * file and takes its text as a seed. The callback given to runMutations then overwrites that file,
 * has the processor read it and ends with checkSound. One processor lives through the cases of a
 * test, so a text is read on top of whatever the one before it left behind.
 */
#include "constants/DefaultEQ.h"
#include "processor/VeridomeAudioProcessor.h"
#include "storage/Locations.h"
#include "tests/fuzz/Mutator.h"
#include "tests/host/Playing.h"
#include "tests/processor/content/TestContent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{
std::string readText(const juce::File& file)
{
    return file.loadFileAsString().toStdString();
}

/** The plug-in on the test content, playing at 48 kHz. */
class PlayingProcessor : public testing::Test
{
protected:
    PlayingProcessor()
    {
        // The content goes in before the processor is made. This is why the processor is an
        // optional filled in here: as a plain member it would be constructed before this body
        // runs.
        installTestContent();
        processor.emplace(VeridomeAudioProcessor::Role::plugIn);
        prepare(*processor, 48000.0);
    }

    /** A block of noise through the processor, which must come out finite. */
    void checkSound()
    {
        // play takes the audio by value, so the noise stays untouched and each case hears the same
        // 512 samples.
        const auto output = play(*processor, noise, 256);
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(output.getSample(channel, i))) << channel << ", " << i;
    }

    // Declared first and so destroyed last: JUCE's message manager must outlive the processor.
    const juce::ScopedJuceInitialiser_GUI messages;
    const Audio noise = makeNoise(2, 512);
    std::optional<VeridomeAudioProcessor> processor;
};

using MutatedStates = PlayingProcessor;

TEST_F(MutatedStates, RestoreToFiniteSound)
{
    juce::MemoryBlock ignored;
    // The block only serves to be handed back later. The text to damage is the state file, and the
    // search below proves that it was filled.
    processor->getStateInformation(ignored);
    const auto saved = readText(getStateFile());
    ASSERT_NE(saved.find("PlugInState"), std::string::npos);

    writeStateFile(R"(kSelectedEnvironment="12" kSelectedSpacePlaybackSystem="121" kOutputEQ=")"
                       + juce::String(DefaultEQText) + R"(" kRoominess='{"roominessBundle": [{"ID": 11, "rm": 0.5}]}')",
                   R"(<PARAM id="Volume" value="-3"/><PARAM id="Plugin State" value="1"/>)",
                   R"(<PARAM id="Balance" value="0.2"/>)");
    const auto written = readText(getStateFile());

    runMutations({.reader = "state",
                  .seeds = {saved, written},
                  .read = [&](const std::string& bytes)
                  {
                      // The file has to be replaced first, as the block passed to
                      // setStateInformation is the same in each case.
                      ASSERT_TRUE(getStateFile().replaceWithData(bytes.data(), bytes.size()));
                      processor->setStateInformation(ignored.getData(), static_cast<int>(ignored.getSize()));
                      checkSound();
                  }});
}

using MutatedPresets = PlayingProcessor;

TEST_F(MutatedPresets, LoadToFiniteSound)
{
    auto& presets = processor->getPresetsManager();
    const auto file = getPresetsFolder().getChildFile("Damaged.xml");
    ASSERT_EQ(presets.savePreset(file, true, true), OXPresetsManager::SaveResult::saved);
    const auto saved = readText(file);

    runMutations({.reader = "preset",
                  .seeds = {saved},
                  .read = [&](const std::string& bytes)
                  {
                      file.replaceWithData(bytes.data(), bytes.size());
                      presets.reloadPresets();

                      // The indices come from the list as it stands after the reload, since damage
                      // to the file may have changed the list.
                      for (const auto& preset : presets.getPresets())
                          presets.loadPreset(preset.index);

                      checkSound();
                  }});
}
} // namespace
} // namespace ostrel::test
