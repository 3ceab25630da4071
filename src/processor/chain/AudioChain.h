#pragma once

#include "dsp/headphones/HeadphoneCompensationDSP.h"
#include "dsp/oversampling/OXInvOversampling.h"
#include "processor/chain/BalanceStage.h"
#include "processor/chain/DryWetMix.h"
#include "processor/chain/PeakMeter.h"
#include "processor/chain/SpatialStage.h"

#include <optional>

namespace ostrel
{

/** All that happens to the audio. It knows nothing of hosts, parameters, files or the stored state.

    @verbatim
    meter > volume > +12 dB > down > spatial stage > compensation > up > post gain > output EQ > balance > mix > meter
                   |_____________________________________ bypass ________________________________________|
    @endverbatim

    Between "down" and "up" the rate is 44.1 or 48 kHz. Unless a comment says otherwise, any thread but the audio thread
    may call.
*/
class AudioChain
{
public:
    /** What the parameters ask for. The audio thread brings them to every block; gains and mixes follow in 50 ms. */
    struct Controls
    {
        bool bypassed = false;
        float volumeDb = 0.0f;
        float compensationMix = 1.0f; ///< From 0 to 1.
        float balance = 0.0f;         ///< From -1 to 1.
        bool outputEqOn = true;
    };

    /** The source of the headphone responses must outlive the chain. */
    AudioChain(std::shared_ptr<RoomSource> rooms, const HeadphoneResponseSource& headphoneResponses);

    /** 44.1 and 48 kHz, twice and four times those. */
    static bool isRateSupported(double sampleRate) noexcept;

    SpatialStage& getSpatialStage() noexcept { return spatialStage; }
    HeadphoneCompensationDSP& getHeadphoneCompensation() noexcept { return headphoneCompensation; }
    ParametricEQ& getOutputEQ() noexcept { return outputEQ; }
    PeakMeter& getInputMeter() noexcept { return inputMeter; }
    PeakMeter& getOutputMeter() noexcept { return outputMeter; }

    /** Any thread. The gain that levels one kind of environment with the other. */
    void setPostGainDb(float decibels) noexcept { postGainTarget = juce::Decibels::decibelsToGain(decibels); }

    /** Any thread. From the next block on; the bypassed signal keeps its delay until the next prepare(). */
    void setZeroLatency(bool on) noexcept;

    /** Any thread. What a host is told: the latency of the two headphone stages, or 0 while the rate is unsupported. */
    int getReportedLatency() const noexcept;

    /** Not while the audio runs. The chain starts at the controls, without a ramp. */
    void prepare(double sampleRate, const Controls& controls);

    /** Audio thread. Works in place on the first two channels, or the only one, of a block of any length. With one
       input channel the right input is silent. Before prepare(), and at an unsupported rate, it leaves the block alone.
    */
    void process(juce::dsp::AudioBlock<float> block, int numInputChannels, const Controls& controls) noexcept;

    /** Between blocks. Whether all that is requested has loaded and faded in. */
    bool isSettled() const;

    /** Between blocks. The whole delay at the host's rate, the oversampler's included. */
    int getTrueDelayInSamples() const noexcept;

    /** Between blocks. The length of the responses that play, at the host's rate, without the equalisers' ringing. */
    int getTailInSamples() const noexcept;

private:
    /** Longer blocks go through in slices, so the buffers do not depend on what a host announces. */
    static constexpr size_t maxSliceLength = 1024;

    void processSlice(juce::dsp::AudioBlock<float> slice, int numInputChannels, const Controls& controls) noexcept;
    void processEffect(juce::dsp::AudioBlock<float> block, int numSourceChannels, const Controls& controls) noexcept;
    void processAtDspRate(juce::dsp::AudioBlock<float> block, int numSourceChannels, const Controls& controls) noexcept;
    void resetStages() noexcept;
    int getOversamplerLatency() const noexcept;

    std::atomic<bool> unsupportedRate{false};
    int rateFactor = 0; ///< The host's rate over the stages' rate; 0 while audio passes untouched.
    std::atomic<float> postGainTarget{1.0f};
    int bypassLatency = 0;
    juce::AudioBuffer<float> workBuffer{2, maxSliceLength};

    PeakMeter inputMeter;
    RampedGain volumeGain;
    DryWetMix bypassMixer{2 * ConvolutionDSPBase::latencyBlockSize};
    std::optional<OXInvOversampling> oversampler;
    SpatialStage spatialStage;
    DryWetMix compensationMixer{ConvolutionDSPBase::latencyBlockSize};
    HeadphoneCompensationDSP headphoneCompensation;
    RampedGain postGain;
    ParametricEQ outputEQ;
    BalanceStage balanceStage;
    PeakMeter outputMeter;
};

} // namespace ostrel
