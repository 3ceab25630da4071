/*
 * Turns the user's choices into what the chain plays, in two stages. The select functions only
 * write the ids to the store, remember a playback system in the library and report to the
 * analytics; nothing is heard until apply() reads the store and makes its requests of the chain.
 * apply() may run again at any time, as followLibrary() does when the library has changed. After a
 * restore it first repairs the store and reports the selected space anew.
 */
#include "processor/reactions/SoundSelector.h"

#include "constants/DefaultEQ.h"
#include "constants/Lists.h"
#include "content/VeridomeDCLoader.h"
#include "processor/reactions/UsageReporter.h"

namespace ostrel
{
namespace
{

constexpr float spacePostGainDb = -1.0f;
constexpr float headphoneEmulationPostGainDb = -2.0f;

int toRendererOrder(int order)
{
    // The renderer is given order 3 or 5 only: a stored 1, 4 or 7 becomes 3.
    return order == 5 ? 5 : 3;
}

/** The library entry's description, or no content. */
template <typename Entry>
ContentDescription describe(const std::shared_ptr<const Entry>& entry)
{
    return entry != nullptr ? ContentDescription(entry->description) : ContentDescription();
}

} // namespace

// spatialStage is taken from chain and room from spatialStage, so the class has to declare the
// three in this order.
SoundSelector::SoundSelector(NonParameterDataManager& storeToUse, VeridomeDCLoader& libraryToUse,
                             AudioChain& chainToUse, UsageReporter& usageReporter)
    : store(storeToUse), library(libraryToUse), chain(chainToUse), spatialStage(chain.getSpatialStage()),
      room(spatialStage.getRoom()), usage(usageReporter)
{}

void SoundSelector::selectEnvironment(juce::int64 id)
{
    store.setValue(kSelectedEnvironment, id);

    // The analytics count an edited room EQ here only while it is switched off.
    if (const auto space = library.getSpace(id))
        usage.reportSelection(*space, library.getRoomEQ(id) != DefaultEQText && !library.isRoomEQOn(id),
                              library.getRoominess(id));
}

void SoundSelector::selectPlaybackSystem(juce::int64 id)
{
    store.setValue(kSelectedSpacePlaybackSystem, id);

    if (const auto space = library.getSpace(store.getValue(kSelectedEnvironment)))
    {
        // The store holds the choice for the current environment, the library one for each space,
        // so that a space gets its own back when it is selected again.
        library.setSelectedPlaybackSystem(space->ID, id);
        reportPlaybackSystem(*space, id);
    }
}

void SoundSelector::selectHeadphoneEmulation(juce::int64 id)
{
    store.setValue(kSelectedEnvironment, id);
    // A headphone emulation has no playback system, and the one of the last space must not linger.
    store.setValue(kSelectedSpacePlaybackSystem, 0);
    usage.reportSelection(describe(library.getHeadphones(id)));
}

void SoundSelector::selectHeadphoneCompensation(juce::int64 id)
{
    const auto compensation = library.getCompensation(id);
    // An id that the library does not know is stored as 0 and reported as "Default".
    store.setValue(kHeadphoneCompensation, compensation != nullptr ? id : 0);
    usage.reportSelection(compensation != nullptr ? compensation->description
                                                  : HeadphoneCompensationDescription{.Name = "Default"});
}

void SoundSelector::selectBinauralProfile(juce::int64 id)
{
    const auto profile = library.getBinauralProfile(id);
    store.setValue(kSelectedBinauralprofile, profile != nullptr ? id : 0);
    usage.reportSelection(describe(profile));
}

void SoundSelector::apply(bool afterRestore)
{
    // Comes before anything is read, since the lines below rely on the repaired values.
    if (afterRestore)
        repairStore();

    if (const bool engineOn = store.getValue(kSpatialEngineOn); engineOn != room.isEngineOn())
        room.setEngineOn(engineOn);

    // Compares the mapped order, so a stored 4 does not set a renderer that already runs at 3
    // again.
    if (const auto order = toRendererOrder(store.getValue(kSpatialEngineOrder)); order != room.getOrder())
        room.setOrder(order);

    const juce::int64 environment = store.getValue(kSelectedEnvironment);
    const auto space = library.getSpace(environment);
    const auto headphones = library.getHeadphones(environment);

    // An id other than 0 that belongs to nothing playable matches no branch: the chain keeps its
    // last request, and the id stays stored until the library has the item.
    if (space != nullptr && space->isPlayable())
        applySpace(*space, afterRestore);
    else if (headphones != nullptr && headphones->description.isPlayable())
        applyHeadphoneEmulation(environment);
    else if (environment == 0)
        applyNoEnvironment();

    chain.getHeadphoneCompensation().setId(store.getValue(kHeadphoneCompensation));
}

void SoundSelector::followLibrary()
{
    apply(false);
    // A replaced item keeps its id, so passing the ids again in apply() does not by itself say
    // that the content is new.
    spatialStage.getHeadphoneSimulation().reload();
    chain.getHeadphoneCompensation().reload();
}

bool SoundSelector::isNothingRequested() const
{
    // The mode alone does not tell, because applyNoEnvironment() requests the space mode too, with
    // an empty selection.
    return spatialStage.getRequestedMode() != ProcessingMode::headphoneEmulation
           && room.getRequestedSelection().spaceId <= 0;
}

void SoundSelector::repairStore()
{
    store.setValue(kSelectedBinauralprofile, findPlayableProfile());
    store.setValue(kSpatialEngineOrder, toRendererOrder(store.getValue(kSpatialEngineOrder)));

    if (library.getCompensation(store.getValue(kHeadphoneCompensation)) == nullptr)
        store.setValue(kHeadphoneCompensation, 0);

    const std::map<NonParameterKey, int> itemCounts{{kSelectedSpacesFilter, SpaceFilterChoices.size()},
                                                    {kSelectedSpacesOrder, SpaceSortChoices.size()},
                                                    {kSelectedHeadphonesFilter, HeadphoneFilterChoices.size()},
                                                    {kSelectedHeadphonesOrder, HeadphoneSortChoices.size()}};

    // Items count from 1. In a list of four, a stored 0 or 5 falls back to 1.
    for (const auto& [key, count] : itemCounts)
        if (const int item = store.getValue(key); item < 1 || item > count)
            store.setValue(key, 1);
}

void SoundSelector::applySpace(const SpaceContentDescription& space, bool afterRestore)
{
    // False when the same space is applied again, after a library change or a new playback system.
    const auto isNewRequest = afterRestore || space.ID != room.getRequestedSelection().spaceId;
    auto playbackSystem = space.selectedPlaybackSystem;

    // A space that was updated while it played has lost its own memory of the choice.
    if (afterRestore || (!isNewRequest && playbackSystem == 0))
        playbackSystem = store.getValue(kSelectedSpacePlaybackSystem);

    // Covers a choice that this space does not offer. If the store says 3 and the space has no
    // system 3, its default is used.
    if (space.findPlaybackSystem(playbackSystem) == nullptr)
        playbackSystem = space.DefaultPlaybackSystem;

    // Written back to both places, so that they name the system that is really requested.
    library.setSelectedPlaybackSystem(space.ID, playbackSystem);
    store.setValue(kSelectedSpacePlaybackSystem, playbackSystem);

    const auto roomEQ = library.getRoomEQState(space.ID);
    const auto roominess = library.getRoominess(space.ID);

    if (afterRestore)
        usage.reportSelection(space, bandsToJSON(roomEQ.eq) != DefaultEQText, roominess);

    // selectPlaybackSystem() has already reported a change within the same space, which would
    // otherwise count twice.
    if (isNewRequest)
        reportPlaybackSystem(space, playbackSystem);

    // The bands have to be waiting in the EQ before the room can switch; the other way round, the
    // new space could start with the old one's EQ.
    spatialStage.setRoomEQ(space.ID, roomEQ.eq, roomEQ.eq_on);
    room.select({.spaceId = space.ID, .profileId = findPlayableProfile(), .playbackSystemId = playbackSystem},
                roominess);
    spatialStage.requestMode(ProcessingMode::space);
    chain.setPostGainDb(spacePostGainDb);
}

void SoundSelector::applyHeadphoneEmulation(juce::int64 id)
{
    // The id comes before the mode, so that the stage does not fade to the emulation chosen
    // earlier.
    spatialStage.getHeadphoneSimulation().setId(id);
    spatialStage.requestMode(ProcessingMode::headphoneEmulation);
    chain.setPostGainDb(headphoneEmulationPostGainDb);
}

void SoundSelector::applyNoEnvironment()
{
    // Id 0 with no bands, switched off, leaves the EQ flat once the room has let go of its space.
    spatialStage.setRoomEQ(0, {}, false);
    room.select({});
    spatialStage.requestMode(ProcessingMode::space);
    chain.setPostGainDb(spacePostGainDb);
}

juce::int64 SoundSelector::findPlayableProfile() const
{
    const juce::int64 selected = store.getValue(kSelectedBinauralprofile);
    // Relies on the library to have a default profile at any time, as the result is used without a
    // check.
    return library.getBinauralProfile(selected) != nullptr ? selected : library.getDefaultProfile()->description.ID;
}

void SoundSelector::reportPlaybackSystem(const SpaceContentDescription& space, juce::int64 id)
{
    // An id that the space does not offer goes unreported.
    if (const auto* playbackSystem = space.findPlaybackSystem(id))
        usage.reportSelection(*playbackSystem);
}

} // namespace ostrel
