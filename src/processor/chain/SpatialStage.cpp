/*
 * Renders a stereo block in place in the mode that the fade currently holds: the room with its EQ
 * and delay, the headphone simulation, or a plain gain. A mode is requested from outside, but
 * process() follows the fade's own mode and hands it the request last. After a space is left, the
 * room keeps running unheard until its response has ended. The room reports which space it plays,
 * and that id decides when the EQ takes new bands.
 */
#include "processor/chain/SpatialStage.h"

namespace ostrel
{
namespace
{

/** The level of a signal that no content has shaped. */
constexpr float passThroughDb = -6.0f;

} // namespace

SpatialStage::SpatialStage()
{
    room.setRampListener(this);
    room.setGainDb(passThroughDb);
}

void SpatialStage::setRoomEQ(juce::int64 spaceId, const EQBands& bands, bool on)
{
    // The id goes first: if the bands did, a block rendered in between could take them while the
    // old space still plays.
    roomEQSpaceId = spaceId;
    roomEQ.setBands(on ? bands : EQBands{});
}

void SpatialStage::prepare(const juce::dsp::ProcessSpec& spec)
{
    modeFade.prepare(spec.sampleRate);
    room.prepare(spec.sampleRate);
    roomEQ.prepare(spec.sampleRate);
    alignmentDelay.reset();
    unheardBuffer.setSize(2, static_cast<int>(spec.maximumBlockSize));
    headphoneSimulation.prepare(spec);
}

void SpatialStage::process(juce::dsp::AudioBlock<float> block, int numSourceChannels) noexcept
{
    switch (modeFade.getCurrentMode())
    {
        case ProcessingMode::space:
            processSpace(block, numSourceChannels);
            // Renewed with each block, so that the count is full when the space is left. A total
            // of 48000 in blocks of 512 then takes 94 silent blocks and ends at -128.
            roomTailLeft = room.getTailLengthInSamples() + getLatency();
            break;
        case ProcessingMode::headphoneEmulation:
            headphoneSimulation.processInBlocks(block);
            break;
        case ProcessingMode::none:
            block.multiplyBy(juce::Decibels::decibelsToGain(passThroughDb));
            break;
    }

    if (modeFade.getCurrentMode() != ProcessingMode::space)
        letRoomDieAway(block.getNumSamples());

    modeFade.process(block, requestedMode);
}

void SpatialStage::processSpace(juce::dsp::AudioBlock<float> block, int numSourceChannels) noexcept
{
    const std::array channels{block.getChannelPointer(0), block.getChannelPointer(1)};
    room.process(channels.data(), channels.data(), numSourceChannels, static_cast<int>(block.getNumSamples()));

    roomEQ.process(block, roomEQSpaceId == playingSpaceId ? ParametricEQ::Edits::take : ParametricEQ::Edits::holdBack);
    alignmentDelay.process(block, getLatency());
}

/** Otherwise the room would, whenever it is heard again, ring with what it was last given. */
void SpatialStage::letRoomDieAway(size_t numSamples) noexcept
{
    if (roomTailLeft <= 0)
        return;

    // The silence passes through the EQ and the delay too, so that they run on along with the
    // room.
    processSpace(juce::dsp::AudioBlock<float>(unheardBuffer).getSubBlock(0, numSamples).clear(), 2);
    roomTailLeft -= static_cast<int>(numSamples);
}

void SpatialStage::onSpatialDataSwitched(const RoomSelection& playing) noexcept
{
    playingSpaceId = playing.spaceId;
    roomEQ.reset();
}

void SpatialStage::reset() noexcept
{
    room.resetEngines();
    headphoneSimulation.reset();
}

bool SpatialStage::isSettled() const
{
    if (!modeFade.restsAt(requestedMode))
        return false;

    if (modeFade.getCurrentMode() == ProcessingMode::space)
        return room.getStatus() != SpatialWrapper::Status::switching;

    // The simulation is asked only in its own mode, so an idle one cannot hold this up.
    return modeFade.getCurrentMode() == ProcessingMode::none || headphoneSimulation.isSettled();
}

int SpatialStage::getTailInSamples() const noexcept
{
    if (modeFade.getCurrentMode() == ProcessingMode::space)
        return room.getTailLengthInSamples();

    return modeFade.getCurrentMode() == ProcessingMode::none ? 0 : headphoneSimulation.getTailInSamples();
}

} // namespace ostrel
