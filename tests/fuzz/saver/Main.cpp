#include "processor/VeridomeAudioProcessor.h"
#include "processor/state/PersistanceSettingsHandler.h"
#include "tests/fuzz/saver/SavingRounds.h"

#include <iostream>

// Saves the state, a preset and the settings and installs a package, round after round, in the folders that the
// environment names, until it is killed. Once all four of round N are done it writes "round N" to standard output.
int main()
{
    using namespace ostrel;
    const juce::ScopedJuceInitialiser_GUI messages;
    VeridomeAudioProcessor processor(VeridomeAudioProcessor::Role::plugIn);
    PersistanceSettingsHandler settings;
    settings.load();

    for (int round = 1;; ++round)
    {
        auto& volume = processor.getRangedParameter(ParameterIndex::Volume);
        volume.setValueNotifyingHost(volume.convertTo0to1(test::getSavedVolume(round)));

        juce::MemoryBlock block;
        processor.getStateInformation(block);

        const auto saved = processor.getPresetsManager().savePreset(test::getSavedPresetFile(), true, true);
        settings.setNewUpdate(test::getSavedUpdateVersion(round), "https://ostrel.example/update");

        if (saved != OXPresetsManager::SaveResult::saved || !test::installSavedHeadphones(round).success)
        {
            std::cout << "round " << round << " failed" << std::endl;
            return 1;
        }

        std::cout << "round " << round << std::endl;
    }
}
