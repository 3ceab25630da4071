/*
 * Carries an EQ or ambience edit to the sound and to the store. Room edits go into the library
 * first, and both the chain and the stored text are then made from what the library holds. Output
 * EQ edits have no library copy: the bands are read from the EQ itself, changed and written back.
 * loadFromStore() goes the other way, from the texts to the EQ and the library.
 */
#include "processor/reactions/SoundEditor.h"

#include "constants/DefaultEQ.h"
#include "content/VeridomeDCLoader.h"
#include "storage/Json.h"

namespace ostrel
{

SoundEditor::SoundEditor(NonParameterDataManager& storeToUse, VeridomeDCLoader& libraryToUse, AudioChain& chainToUse)
    : store(storeToUse), library(libraryToUse), spatialStage(chainToUse.getSpatialStage()),
      outputEQ(chainToUse.getOutputEQ())
{
    // This also overwrites the stored text, so a restore has to fill the store after construction
    // and then call loadFromStore().
    resetOutputEQ();
}

void SoundEditor::loadFromStore()
{
    outputEQ.setFromJSON(store.getValue(kOutputEQ));
    library.setRoomEQBundle(store.getValue(kRoomEQs));
    library.setRoominessBundle(store.getValue(kRoominess));
}

void SoundEditor::resetRoomEQ(juce::int64 spaceId)
{
    library.resetRoomEQ(spaceId);
    applyRoomEQ(spaceId);
    storeRoomEQs();
}

void SoundEditor::setRoomEQOn(juce::int64 spaceId, bool on)
{
    library.setRoomEQOn(spaceId, on);
    applyRoomEQ(spaceId);
    storeRoomEQs();
}

void SoundEditor::setRoomEQBandOn(juce::int64 spaceId, int band, bool on)
{
    library.setRoomEQBandOn(spaceId, band, on);
    applyRoomEQ(spaceId);
    storeRoomEQs();
}

void SoundEditor::setRoomEQBand(juce::int64 spaceId, int band, float frequency, float q, float gainDb)
{
    library.setRoomEQBand(spaceId, band, frequency, q, gainDb);
    applyRoomEQ(spaceId);
    storeRoomEQs();
}

void SoundEditor::applyRoomEQ(juce::int64 spaceId)
{
    // An edit to another space is only kept in the library; SoundSelector hands it to the stage
    // when that space is applied.
    if (spaceId != spatialStage.getRoom().getRequestedSelection().spaceId)
        return;

    const auto roomEQ = library.getRoomEQState(spaceId);
    spatialStage.setRoomEQ(spaceId, roomEQ.eq, roomEQ.eq_on);
}

void SoundEditor::storeRoomEQs()
{
    // One text holds the room EQs of all spaces, so it is rewritten whole after each edit.
    store.setValue(kRoomEQs, toJsonText(library.getRoomEQBundle()));
}

void SoundEditor::resetOutputEQ()
{
    outputEQ.setFromJSON(DefaultEQText);
    store.setValue(kOutputEQ, DefaultEQText);
}

void SoundEditor::setOutputEQBandOn(int band, bool on)
{
    changeOutputEQBand(band, [&](EQBandParams& settings) { settings.on = on; });
}

void SoundEditor::setOutputEQBand(int band, float frequency, float q, float gainDb)
{
    changeOutputEQBand(band,
                       [&](EQBandParams& settings) {
                           // The gain comes before the q here, unlike in the parameters. The type
                           // and the switch are carried over, as the assignment replaces the whole
                           // struct.
                           settings = {frequency, gainDb, q, settings.type, settings.on};
                       });
}

void SoundEditor::changeOutputEQBand(int band, const std::function<void(EQBandParams&)>& change)
{
    if (!juce::isPositiveAndBelow(band, numEQBands))
        return;

    auto bands = outputEQ.getBands();
    change(bands[band]);
    // The bands are set together from an edited copy, and the same copy is stored, so the sound
    // and the text agree.
    outputEQ.setBands(bands);
    store.setValue(kOutputEQ, bandsToJSON(bands));
}

void SoundEditor::setRoominess(float value)
{
    // The gain changes even if no space is selected; the look-up below only decides whether it is
    // remembered, and for which space.
    spatialStage.getRoom().setRoomGain(value);

    if (const auto space = library.getSpace(store.getValue(kSelectedEnvironment)))
    {
        library.setRoominess(space->ID, value);
        store.setValue(kRoominess, toJsonText(library.getRoominessBundle()));
    }
}

} // namespace ostrel
