/*
 * Turns requests from other threads into loader jobs and, on the audio thread, plays whichever
 * room is held. Setters change the loader's request and return, while process compares the wanted
 * id with that of the held room on each block. A mismatch fades the held room out, and once the
 * fade is silent switchInSilence takes a delivery and starts the fade-in. Atomics carry the
 * settled room and tail length out of the audio thread, and the pass-through gain and engine reset
 * into it.
 */
#include "dsp/room/SpatialWrapper.h"

namespace ostrel
{

namespace
{

constexpr std::int64_t noSpaceId = -3;

float toAmbience(float value) noexcept
{
    // NaN and infinity become 1, so they never reach the loader; finite values pass unchanged.
    return std::isfinite(value) ? value : 1.0f;
}

} // namespace

void SpatialWrapper::setContentLibrary(std::shared_ptr<RoomSource> library)
{
    loader.setSource(std::move(library));
}

void SpatialWrapper::setRampListener(SpatialWrapperRampListener* newListener) noexcept
{
    listener = newListener;
}

void SpatialWrapper::select(const RoomSelection& selection)
{
    loader.startLoading([&](RoomRequest& request) { request.selection = selection; });
}

void SpatialWrapper::select(const RoomSelection& selection, float ambience)
{
    loader.startLoading([&](RoomRequest& request) { request.selection = selection; }, toAmbience(ambience));
}

void SpatialWrapper::reload()
{
    loader.startLoading([](RoomRequest&) {});
}

void SpatialWrapper::clearRequestedRoom()
{
    loader.startLoading([](RoomRequest& request) { request.selection.spaceId = noSpaceId; });
}

RoomSelection SpatialWrapper::getRequestedSelection() const
{
    return loader.getRequest().selection;
}

void SpatialWrapper::setOrder(int order)
{
    loader.startLoading([&](RoomRequest& request) { request.order = order; });
}

int SpatialWrapper::getOrder() const
{
    return loader.getRequest().order;
}

void SpatialWrapper::setEngineOn(bool on)
{
    loader.startLoading([&](RoomRequest& request) { request.engineOn = on; });
}

bool SpatialWrapper::isEngineOn() const
{
    return loader.getRequest().engineOn;
}

void SpatialWrapper::setRoomGain(float ambience)
{
    loader.setAmbience(toAmbience(ambience));
}

void SpatialWrapper::setGainDb(float decibels) noexcept
{
    passThroughGain = juce::Decibels::decibelsToGain(decibels);
}

void SpatialWrapper::resetEngines() noexcept
{
    engineResetWanted = true;
}

void SpatialWrapper::prepare(double sampleRate)
{
    // The exchange stores the new rate even as it compares the old one. The field starts at 0, so
    // a first call with 48000 goes on, and a second with 48000 returns without touching the fade.
    if (std::exchange(preparedSampleRate, sampleRate) == sampleRate)
        return;

    fade = SwitchFade(SwitchFade::Start::silent, sampleRate);
    switchedInRoom = LoaderThread::noRoom;
    // With no settled room, getStatus reports switching until process finds a room at full level
    // again.
    settledRoom = LoaderThread::noRoom;

    loader.startLoading([&](RoomRequest& request) { request.sampleRate = sampleRate; });
}

void SpatialWrapper::process(const float* const* input, float* const* output, int numInputChannels,
                             int numSamples) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    juce::dsp::AudioBlock<float> outputBlock(output, SpatialAudioRenderDataLoader::channelCount,
                                             static_cast<std::size_t>(numSamples));

    const auto [wanted, ambience] = loader.getWanted();

    if (fade.isSilent())
        switchInSilence(wanted);

    if (slots.current() == nullptr)
    {
        outputBlock.clear();
        return;
    }

    auto& [id, slot] = *slots.current();

    // The ambience belongs to the wanted room, so an old room that is fading out keeps its own.
    if (id == wanted)
        slot.setRoomGain(ambience);

    // This comes after the early return, so a reset requested while no room is held stays pending
    // until there is one.
    if (engineResetWanted.exchange(false))
        slot.resetEngine();

    const float* const feeds[] = {input[0], input[numInputChannels > 1 ? 1 : 0]};
    slot.setPassThroughGain(passThroughGain);
    slot.process(feeds, output, numSamples);

    fade.process(outputBlock, id == wanted);
    settledRoom = fade.isAtFullLevel() ? id : LoaderThread::noRoom;
}

void SpatialWrapper::switchInSilence(RoomId wanted) noexcept
{
    const auto holdsWantedRoom = [&] { return slots.current() != nullptr && slots.current()->id == wanted; };

    // Even a delivery that is no longer wanted may be taken, since nobody hears it.
    if (!holdsWantedRoom() && slots.take())
        switchedInRoom = LoaderThread::noRoom;

    // Without the second test, a block that finds the fade still silent would announce the same
    // room again and restart its fade-in.
    if (!holdsWantedRoom() || switchedInRoom == wanted)
        return;

    const auto& slot = slots.current()->slot;
    switchedInRoom = wanted;
    tailLength = slot.getTailLengthInSamples();
    fade.startFadeIn();

    if (listener != nullptr)
        listener->onSpatialDataSwitched(slot.getSelection());
}

SpatialWrapper::Status SpatialWrapper::getStatus() const noexcept
{
    if (loader.isBusy())
        return Status::switching;

    // Loaded once, so that both tests below see the same room even if the audio thread changes it
    // in between.
    const auto settled = settledRoom.load();

    if (settled == LoaderThread::noRoom || settled != loader.getWantedRoom())
        return Status::switching;

    return loader.hasFailed() ? Status::failed : Status::playing;
}

int SpatialWrapper::getTailLengthInSamples() const noexcept
{
    return tailLength;
}

} // namespace ostrel
