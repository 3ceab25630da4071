#pragma once

#include "processor/chain/AudioChain.h"
#include "processor/state/NonParameterDataManager.h"

namespace ostrel
{

class UsageReporter;
class VeridomeDCLoader;
struct SpaceContentDescription;

/** Keeps what is selected in the non-parameter store, and makes the chain play it.

    The selections only store and report; apply() puts the store into effect. One thread at a time, and never the audio
    thread.
*/
class SoundSelector
{
public:
    SoundSelector(NonParameterDataManager& storeToUse, VeridomeDCLoader& libraryToUse, AudioChain& chainToUse,
                  UsageReporter& usageReporter);

    void selectEnvironment(juce::int64 id);
    void selectPlaybackSystem(juce::int64 id);
    void selectHeadphoneEmulation(juce::int64 id);
    void selectHeadphoneCompensation(juce::int64 id);
    void selectBinauralProfile(juce::int64 id);

    /** Requests of the chain all that the store selects. An environment that is not installed leaves the old one
        playing. After a restore, values that cannot be used are first replaced in the store by sound ones.
    */
    void apply(bool afterRestore);

    /** Makes the chain play the library's present version of each selected item; inaudible where none has changed. */
    void followLibrary();

    /** Whether the chain has been asked for neither a space nor a headphone emulation. */
    bool isNothingRequested() const;

private:
    void repairStore();
    void applySpace(const SpaceContentDescription& space, bool afterRestore);
    void applyHeadphoneEmulation(juce::int64 id);
    void applyNoEnvironment();
    juce::int64 findPlayableProfile() const;
    void reportPlaybackSystem(const SpaceContentDescription& space, juce::int64 id);

    NonParameterDataManager& store;
    VeridomeDCLoader& library;
    AudioChain& chain;
    SpatialStage& spatialStage;
    SpatialWrapper& room;
    UsageReporter& usage;
};

} // namespace ostrel
