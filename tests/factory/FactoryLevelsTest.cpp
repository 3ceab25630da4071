/*
 * Plays pink noise through the whole processor and compares the level that comes out with the
 * level that went in, for the factory's spaces, playback systems, headphone emulations, ambiences
 * and compensations. Each measurement first plays blocks until the processor has settled on the
 * latest selection, then one period to fill the room, and measures the next. Selections therefore
 * have to be made before the measurement, and they stay in force for the ones that follow. The
 * last test plays nothing and looks at what the presets select.
 */
#include "content/VeridomeDCLoader.h"
#include "processor/VeridomeAudioProcessor.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

constexpr int blockSize = 512, noiseOrder = 16, noiseLength = 1 << noiseOrder;

/** One period of pink noise from 20 Hz to 20 kHz: the same on both channels, or unrelated. */
juce::AudioBuffer<float> makePinkNoise(double sampleRate, bool isMono)
{
    // The real-only inverse transform works in place and needs room for twice as many floats as it
    // gives samples; the second half is cut off below.
    juce::AudioBuffer<float> noise(2, 2 * noiseLength);
    noise.clear();
    for (int channel = 0; channel < 2; ++channel)
    {
        // Equal seeds give equal phases, and so the same noise on both channels; seeds 1 and 2
        // give unrelated ones.
        juce::Random random(isMono ? 1 : 1 + channel);
        auto* bins = reinterpret_cast<std::complex<float>*>(noise.getWritePointer(channel));
        // An amplitude that falls with the root of the frequency makes the power fall as 1 / f,
        // which is equal power in each octave. Bins outside the band stay at zero.
        for (int bin = 1; bin < noiseLength / 2; ++bin)
            if (const auto hz = static_cast<float>(bin * sampleRate / noiseLength); hz >= 20.0f && hz <= 20000.0f)
                bins[bin] = std::polar(1000.0f / std::sqrt(hz), juce::MathConstants<float>::twoPi * random.nextFloat());
        juce::dsp::FFT(noiseOrder).performRealOnlyInverseTransform(noise.getWritePointer(channel));
    }
    noise.setSize(2, noiseLength, true);
    return noise;
}

double getLevelDb(const juce::AudioBuffer<float>& audio)
{
    // The powers of both channels are added, so sound that moves from one ear to the other does
    // not count as a change of level. Two channels of equal level read 3 dB above one.
    return 20.0 * std::log10(std::hypot(audio.getRMSLevel(0, 0, noiseLength), audio.getRMSLevel(1, 0, noiseLength)));
}

/** The whole processor at its defaults, on the factory content. */
class FactoryChain : public testing::TestWithParam<double>
{
protected:
    FactoryChain()
    {
        useFactoryContent();
        processor.emplace(VeridomeAudioProcessor::Role::plugIn);
        processor->prepareToPlay(GetParam(), blockSize);
    }

    juce::AudioBuffer<float> play(juce::AudioBuffer<float> audio)
    {
        // The length has to be a multiple of blockSize, as 65536 = 128 * 512 is. The audio came by
        // value, so the caller's noise stays as it was while this copy is processed in place.
        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
            processor->processInternal(juce::dsp::AudioBlock<float>(audio).getSubBlock(start, blockSize));
        return audio;
    }

    double measureGainDb(bool isMono)
    {
        const auto noise = makePinkNoise(GetParam(), isMono);

        // A block at a time while the content loads and the fades run, which leaves the loader the processor.
        auto settling = noise;
        settling.setSize(2, blockSize, true);
        EXPECT_TRUE(waitUntil(
            [&]
            {
                play(settling);
                return processor->isSettled();
            }));
        play(noise); // fills the room
        // The noise is one period of an endless signal, so this second pass joins the first
        // without a seam and already has the room's tail under it.
        return getLevelDb(play(noise)) - getLevelDb(noise);
    }

    void expectUnityGain(const juce::String& name)
    {
        for (const auto isMono : {true, false})
            EXPECT_NEAR(measureGainDb(isMono), 0.0, 3.0) << name << (isMono ? ", mono" : ", unrelated channels");
    }

    template <typename Items>
    static std::vector<juce::int64> listIds(const Items& items)
    {
        std::vector<juce::int64> ids;
        for (const auto& [id, item] : items)
            ids.push_back(id);
        return ids;
    }

    std::vector<juce::int64> listSpaces() const { return listIds(processor->getContentLibrary().getAllSpaces()); }
    std::vector<juce::int64> listHeadphones() const
    {
        return listIds(processor->getContentLibrary().getAllHeadphones());
    }

    // Declared before the processor, so that JUCE's message thread is set up before it and
    // outlives it. The processor is optional because the content has to be in place before it is
    // made.
    const juce::ScopedJuceInitialiser_GUI messages;
    std::optional<VeridomeAudioProcessor> processor;
};

TEST_P(FactoryChain, EverySpaceAndEmulationKeepsTheLevelOfPinkNoise)
{
    auto& library = processor->getContentLibrary();
    std::vector<std::tuple<juce::int64, juce::int64, juce::String>> systems;
    for (const auto& [id, space] : library.getAllSpaces())
        for (const auto& [position, system] : space->playbackSystems)
            systems.emplace_back(id, system.ID, system.Name);

    for (const auto& [space, system, name] : takeRowsForThisBuild(systems, 2))
    {
        processor->selectEnvironment(space);
        processor->selectPlaybackSystem(system);
        expectUnityGain(name);
    }

    for (const auto headphones : takeRowsForThisBuild(listHeadphones(), 2))
    {
        processor->selectHeadphoneEmulation(headphones);
        expectUnityGain(library.getAllHeadphones().at(headphones)->description.Name);
    }
}

TEST_P(FactoryChain, AmbienceKeepsTheLevelOfMonoSoundToo)
{
    for (const auto space : takeRowsForThisBuild(listSpaces(), 2))
    {
        processor->selectEnvironment(space);
        std::vector<double> levels;
        for (const auto ambience : {0.0f, 1.0f, 2.0f})
        {
            processor->setRoominess(ambience);
            levels.push_back(measureGainDb(true));
        }
        EXPECT_LT(std::ranges::max(levels) - std::ranges::min(levels), 1.0) << space;
    }
}

TEST_P(FactoryChain, ACompensationHardlyMovesTheLevel)
{
    // Spaces and headphones share one list, since selectEnvironment takes the ids of both.
    auto environments = listSpaces();
    for (const auto headphones : listHeadphones())
        environments.push_back(headphones);

    for (const auto environment : takeRowsForThisBuild(environments, 2))
    {
        processor->selectEnvironment(environment);
        // Id 0 gives the level that each compensation is then compared with, in the same
        // environment.
        processor->selectHeadphoneCompensation(0);
        const auto without = measureGainDb(true);
        for (const auto& [id, compensation] : processor->getContentLibrary().getAllCompensations())
        {
            processor->selectHeadphoneCompensation(id);
            EXPECT_NEAR(measureGainDb(true), without, 2.0) << environment << ", " << compensation->description.Name;
        }
    }
}

TEST_P(FactoryChain, ThePresetsChooseARoomAndLeaveTheListenersHeadphonesAlone)
{
    // The compensation and its mix are set before any preset is loaded, so that a preset which
    // touched either would show.
    processor->selectHeadphoneCompensation(3002);
    auto& mix = processor->getRangedParameter(ParameterIndex::CompensationMix);
    mix.setValueNotifyingHost(0.5f);

    std::vector<std::string> outcomes;
    for (const auto& preset : processor->getPresetsManager().getPresets())
    {
        EXPECT_TRUE(preset.builtIn && processor->getPresetsManager().loadPreset(preset.index));
        auto outcome = preset.name;
        // The values are joined in this order: "Home Check 1003 1302 3 3002" is environment 1003,
        // playback system 1302, order 3 and the compensation 3002 chosen above.
        for (const auto key :
             {kSelectedEnvironment, kSelectedSpacePlaybackSystem, kSpatialEngineOrder, kHeadphoneCompensation})
            outcome += " " + processor->getNonParamValue(key).toString();
        outcomes.push_back(outcome.toStdString());
        EXPECT_FLOAT_EQ(mix.getValue(), 0.5f);
    }
    EXPECT_THAT(outcomes, testing::ElementsAre("Home Check 1003 1302 3 3002", "Mastering 1002 1201 5 3002",
                                               "Mixing 1001 1101 3 3002"));
}

INSTANTIATE_TEST_SUITE_P(, FactoryChain, testing::Values(44100.0, 48000.0));

} // namespace
} // namespace ostrel::test
