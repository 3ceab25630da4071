#pragma once

#include "processor/chain/AudioChain.h"
#include "processor/state/NonParameterDataManager.h"

namespace ostrel
{

class VeridomeDCLoader;

/** The output EQ, and the room EQ and the ambience of each space: every edit is heard at once and rewrites its text in
    the non-parameter store. A band outside 0 to 6 changes nothing. One thread at a time, and never the audio thread.
*/
class SoundEditor
{
public:
    /** Gives the output EQ its default bands. */
    SoundEditor(NonParameterDataManager& storeToUse, VeridomeDCLoader& libraryToUse, AudioChain& chainToUse);

    /** Reads the three texts after a restore. One that is damaged leaves the output EQ as it was, and the spaces at
        their defaults. A space's values are heard once it is requested of the chain.
    */
    void loadFromStore();

    void resetRoomEQ(juce::int64 spaceId);
    void setRoomEQOn(juce::int64 spaceId, bool on);
    void setRoomEQBandOn(juce::int64 spaceId, int band, bool on);
    void setRoomEQBand(juce::int64 spaceId, int band, float frequency, float q, float gainDb);

    void resetOutputEQ();
    void setOutputEQBandOn(int band, bool on);
    void setOutputEQBand(int band, float frequency, float q, float gainDb);

    /** Stored only when the selected environment is a space. */
    void setRoominess(float value);

private:
    void applyRoomEQ(juce::int64 spaceId);
    void storeRoomEQs();
    void changeOutputEQBand(int band, const std::function<void(EQBandParams&)>& change);

    NonParameterDataManager& store;
    VeridomeDCLoader& library;
    SpatialStage& spatialStage;
    ParametricEQ& outputEQ;
};

} // namespace ostrel
