#pragma once

#include "dsp/Handover.h"
#include "dsp/eq/EQFilterBank.h"

#include <atomic>
#include <mutex>

namespace ostrel
{
/** The seven-band equaliser: settings that any thread but the audio thread edits, and filters that follow them from
    the next block on. It starts flat. A view that only draws or drafts settings needs no more than `EQBands`. */
class ParametricEQ
{
public:
    /** Not the audio thread. */
    EQBands getBands() const;

    /** Not the audio thread. */
    void setBands(const EQBands& newBands);

    /** Not the audio thread. An index outside 0 to 6 changes nothing. */
    void setBand(int index, const EQBandParams& band);

    /** Not the audio thread. Applies an EQ text; one that `bandsFromJSON` refuses changes nothing and gives false. */
    bool setFromJSON(const juce::String& text);

    /** Not while the audio runs. Designs the bands for this rate and clears the filters; blocks may have any length. */
    void prepare(double sampleRate) noexcept;

    /** Any thread. The next block starts from cleared filters. */
    void reset() noexcept;

    /** Whether a block picks up the edits so far. A room's EQ holds them back until that room is the one playing. */
    enum class Edits
    {
        take,
        holdBack
    };

    /** Audio thread. Filters one or two channels in place; before `prepare` it leaves them alone. */
    void process(juce::dsp::AudioBlock<float> block, Edits pendingEdits = Edits::take) noexcept;

private:
    mutable std::mutex editLock;
    EQBands bands;

    Handover<EQBands> edits;
    std::atomic<bool> resetRequested{false};
    EQFilterBank filters;
};
} // namespace ostrel
