#pragma once

#include "dsp/Handover.h"
#include "dsp/headphones/HeadphoneFilter.h"
#include "dsp/headphones/HeadphoneResponseSource.h"

#include <atomic>
#include <mutex>

namespace ostrel
{
/** All that the two headphone stages share: one impulse response at a time, chosen by its content id, either without
    latency or in blocks of 256 samples.

    A change takes two ramps of 0.1 s: from the old response to the plain input, and from there to the new one. Only the
    last request counts, and one that is withdrawn on the way out fades back. The requesting thread builds the filter,
    so the audio thread never allocates or waits, and the output does not depend on the timing of any other thread. */
class ConvolutionDSPBase
{
public:
    /** The latency in block mode, in samples. */
    static constexpr int latencyBlockSize = 256;

    virtual ~ConvolutionDSPBase() = default;

    /** Reads a whole WAV or AIFF file. One that is missing, cut short, no audio, longer than any response or holds
        samples that cannot be played gives false and an empty buffer. Any thread but the audio thread. */
    static bool readAudioFile(const juce::File& file, juce::AudioBuffer<float>& buffer);

    /** False for a response that is absurdly long or loud, or not finite. */
    static bool isPlayable(const juce::AudioBuffer<float>& buffer);

    /** Not the audio thread. The library must outlive every later `setId`, `reload` and `prepare`. */
    void setLibrary(const HeadphoneResponseSource* newLibrary);

    /** Not the audio thread. Requests a response, or none with 0. An id that the library does not hold is ignored. */
    void setId(juce::int64 id);

    /** Not the audio thread. If the library has replaced the requested item, changes to its new response. */
    void reload();

    /** Any thread. From the next block on, 0 selects zero latency and anything above it `latencyBlockSize`. */
    void setBlockSize(int newBlockSize) noexcept;

    /** Not while the audio runs. Clears the stage; a new rate brings the requested response in through a full change.
        Only 44100 and 48000 Hz have responses. Blocks may be of any length, whatever `spec` says. */
    void prepare(const juce::dsp::ProcessSpec& spec);

    /** Not while the audio runs. `setBlockSize`, then `prepare`. */
    void prepareWithBlockSize(const juce::dsp::ProcessSpec& spec, int newBlockSize);

    /** Any thread. The next block starts with no memory of the signal; a change under way goes on. */
    void reset() noexcept;

    /** Audio thread, after `prepare`. Filters one or two channels in place. */
    void processInBlocks(const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Any thread. In samples; follows `setBlockSize` at once. */
    int getLatency() const noexcept;

    /** Any thread. True once after a block or a `prepare` has put another latency into effect. */
    bool consumeLatencyChanged() noexcept;

    /** Audio thread. Whether the requested response plays at full level. Only processing brings the stage there. */
    bool isSettled() const noexcept;

    /** Any thread. The length of the requested response in samples, without the latency; 0 when there is none. */
    int getTailInSamples() const noexcept;

protected:
    /** The linear gains that take the place of a response. */
    struct Levels
    {
        float beforeFirstChange = 1.0f;
        float withoutSelection = 1.0f;
    };

    explicit ConvolutionDSPBase(Levels levels);

private:
    /** Where the responses of this kind of stage come from. */
    virtual std::shared_ptr<const HeadphoneResponses> findResponses(const HeadphoneResponseSource& source,
                                                                    juce::int64 id) const = 0;

    std::shared_ptr<const HeadphoneResponses> lookUp(juce::int64 id) const;
    void loadIR(juce::int64 id, std::shared_ptr<const HeadphoneResponses> responses);
    void applyBlockSize() noexcept;
    void clear() noexcept;
    void processThroughLatencyBlock(juce::dsp::AudioBlock<float> block) noexcept;
    void process(juce::dsp::AudioBlock<float> block) noexcept;

    /** Processes as much of the block as it can in one go, at most to the end of the ramp; returns how much. */
    size_t processChange(juce::dsp::AudioBlock<float> block) noexcept;
    void finishRamp() noexcept;

    enum class Phase
    {
        steady,
        fadingOut,
        fadingIn
    };

    /** The id of a filter that answers no request: the first one, or one of another rate or a replaced item. */
    static constexpr juce::int64 staleId = -1;

    // The requesting side.
    std::mutex requestLock;
    const HeadphoneResponseSource* library = nullptr;
    std::shared_ptr<const HeadphoneResponses> requestedResponses;
    const float gainWithoutSelection;
    double sampleRate = 0.0;

    // Between the threads.
    Handover<HeadphoneFilter> filters;
    std::atomic<juce::int64> requestedId{0};
    std::atomic<int> responseLength{0}, pendingBlockSize{latencyBlockSize};
    std::atomic<bool> resetRequested{false}, reloadRequested{false}, latencyChanged{false};

    // The audio thread's.
    juce::int64 loadedId = staleId;
    Phase phase = Phase::steady;
    size_t rampLength = 1, rampPosition = 1; ///< The filtered signal has the weight `rampPosition / rampLength`.
    int blockSize = latencyBlockSize;
    size_t latencyBlockPosition = 0;
    juce::AudioBuffer<float> dryBuffer, latencyBlock;
};
} // namespace ostrel
