#pragma once

#include "dsp/eq/ParametricEQ.h"
#include "dsp/headphones/HeadphoneSimulationDSP.h"
#include "dsp/room/SpatialWrapper.h"
#include "processor/chain/AlignmentDelay.h"
#include "processor/chain/ModeFade.h"

namespace ostrel
{

/** The environment that the listener hears: a space with its room EQ, or a headphone emulation.
    Unless a comment says otherwise, any thread but the audio thread may call.
*/
class SpatialStage final : private SpatialWrapper::SpatialWrapperRampListener
{
public:
    SpatialStage();

    /** What each mode plays is selected here. */
    SpatialWrapper& getRoom() noexcept { return room; }
    HeadphoneSimulationDSP& getHeadphoneSimulation() noexcept { return headphoneSimulation; }

    /** Any thread. The stage fades out, changes its mode and fades in. */
    void requestMode(ProcessingMode mode) noexcept { requestedMode = mode; }
    ProcessingMode getRequestedMode() const noexcept { return requestedMode; }

    /** The bands take effect once that space is the one playing, so that no room is heard through another's EQ. */
    void setRoomEQ(juce::int64 spaceId, const EQBands& bands, bool on);

    /** Any thread. With 0 there is no delay; else both modes are late by the headphone stages' latency block. */
    void setBlockSize(int blockSize) noexcept { headphoneSimulation.setBlockSize(blockSize); }

    /** Any thread. In samples. */
    int getLatency() const noexcept { return headphoneSimulation.getLatency(); }

    /** Not while the audio runs. At 44100 or 48000 Hz. */
    void prepare(const juce::dsp::ProcessSpec& spec);

    /** Audio thread. Renders a stereo block of at most the prepared size in place. In a space, a mono source feeds both
     * loudspeakers. */
    void process(juce::dsp::AudioBlock<float> block, int numSourceChannels) noexcept;

    /** Audio thread. Forgets the signal in the real-time engine and the headphone simulation. */
    void reset() noexcept;

    /** Between blocks. Whether what is requested plays at full level. */
    bool isSettled() const;

    /** Between blocks. The length of the response that plays. */
    int getTailInSamples() const noexcept;

private:
    void onSpatialDataSwitched(const RoomSelection& playing) noexcept override;
    void processSpace(juce::dsp::AudioBlock<float> block, int numSourceChannels) noexcept;
    void letRoomDieAway(size_t numSamples) noexcept;

    std::atomic<ProcessingMode> requestedMode{ProcessingMode::none};
    ModeFade modeFade;

    SpatialWrapper room;
    ParametricEQ roomEQ;
    std::atomic<juce::int64> roomEQSpaceId{0};
    juce::int64 playingSpaceId = 0;
    AlignmentDelay alignmentDelay{ConvolutionDSPBase::latencyBlockSize};
    juce::AudioBuffer<float> unheardBuffer;
    int roomTailLeft = 0;

    HeadphoneSimulationDSP headphoneSimulation;
};

} // namespace ostrel
