/*
 * Keeps an editable copy of the bands under a lock and passes each change, as a complete set, to
 * the audio thread's filters. The audio thread never takes that lock; process picks up the newest
 * set from the handover.
 */
#include "dsp/eq/ParametricEQ.h"

namespace ostrel
{
EQBands ParametricEQ::getBands() const
{
    const std::scoped_lock lock(editLock);
    return bands;
}

void ParametricEQ::setBands(const EQBands& newBands)
{
    const std::scoped_lock lock(editLock);
    bands = newBands;
    edits.publish(bands);
}

void ParametricEQ::setBand(int index, const EQBandParams& band)
{
    if (!juce::isPositiveAndBelow(index, numEQBands))
        return;

    const std::scoped_lock lock(editLock);
    bands[static_cast<size_t>(index)] = band;
    // Published under the lock, so that concurrent edits reach the handover in the order they
    // changed the bands.
    edits.publish(bands);
}

bool ParametricEQ::setFromJSON(const juce::String& text)
{
    EQBands parsed;

    if (!bandsFromJSON(text, parsed))
        return false;

    setBands(parsed);
    return true;
}

void ParametricEQ::prepare(double sampleRate) noexcept
{
    filters.prepare(sampleRate);
}

void ParametricEQ::reset() noexcept
{
    // Only a flag is set, since the filters may be in use on the audio thread.
    resetRequested = true;
}

void ParametricEQ::process(juce::dsp::AudioBlock<float> block, Edits pendingEdits) noexcept
{
    // When held back, the edits stay in the handover for a later block.
    if (pendingEdits == Edits::take && edits.take())
        filters.setBands(*edits.current());

    if (resetRequested.exchange(false))
        filters.reset();

    filters.process(block);
}
} // namespace ostrel
