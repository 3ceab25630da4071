/*
 * Input is cut at hop boundaries, added to the shared history and rendered by the `sounding`
 * engine. A changed ambience takes `move` from none through preparing to crossing, after which the
 * two engines swap roles. Only one move runs at a time: a value set meanwhile waits in
 * `wantedAmbience` and is compared again at the start of a hop.
 */
#include "dsp/room/PartitionedConvolver.h"

namespace ostrel
{

namespace
{

constexpr double crossingSeconds = 0.05;

} // namespace

PartitionedConvolver::PartitionedConvolver(std::shared_ptr<const RoomResponses> responses,
                                           const RoomParameters& parameters, double sampleRate, float ambience)
    : shaper(std::move(responses), parameters, sampleRate), history(shaper.getLayout()), sounding(shaper.getLayout()),
      incoming(shaper.getLayout()), incomingOutput(PartitionLayout::earCount, ResponseShaper::partitionSize),
      shapedAmbience(ambience), wantedAmbience(ambience),
      crossingLength(std::max(1, static_cast<int>(crossingSeconds * sampleRate)))
{
    const juce::ScopedNoDenormals noDenormals;
    shaper.setAmbience(ambience);

    // All partitions can be written in one go here, off the audio thread. `incoming` stays
    // unfilled until the first move.
    for (int partition = 0; partition < shaper.getLayout().partitionCount; ++partition)
        shaper.writePartition(partition, sounding);
}

void PartitionedConvolver::process(const float* const* input, float* const* output, int numSamples) noexcept
{
    for (int done = 0; done < numSamples;)
    {
        // No piece crosses a hop. With 100 samples left in the hop, a block of 512 is handled as
        // 100 and then 412.
        const auto count = std::min(numSamples - done, history.getSamplesLeftInHop());
        const float* const from[] = {input[0] + done, input[1] + done};
        float* const to[] = {output[0] + done, output[1] + done};

        processWithinHop(from, to, count);
        done += count;
    }
}

void PartitionedConvolver::processWithinHop(const float* const* input, float* const* output, int numSamples) noexcept
{
    if (move == Move::none && history.getPosition() == 0 && wantedAmbience != shapedAmbience)
        startMove();

    // The input is taken in before anything is rendered, because `output` may be the same memory.
    // The history moves on to its next hop only at the end, when both engines have read this one.
    history.append(input, numSamples);
    history.transform();
    sounding.render(history, output, numSamples);
    sounding.workAhead(history);

    if (move == Move::preparing)
        prepareMove();
    else if (move == Move::crossing)
        crossOver(output, numSamples);

    if (history.isHopComplete())
        history.startNextHop();
}

void PartitionedConvolver::startMove() noexcept
{
    shapedAmbience = wantedAmbience;
    shaper.setAmbience(shapedAmbience);
    incoming.reset();
    partitionsShaped = 0;
    crossingPosition = 0;
    move = Move::preparing;
}

void PartitionedConvolver::prepareMove() noexcept
{
    // `partitionsShaped` persists between calls, so each call writes only the partitions that have
    // become due since the last one.
    for (const auto due = incoming.getPartitionsDue(history); partitionsShaped < due; ++partitionsShaped)
        shaper.writePartition(partitionsShaped, incoming);

    incoming.workAhead(history);

    if (incoming.hasCaughtUp())
        move = Move::crossing;
}

void PartitionedConvolver::crossOver(float* const* output, int numSamples) noexcept
{
    // Rendered into a buffer of its own, since `output` already holds the old sound that the fade
    // starts from. One partition of room is enough because a piece never exceeds a hop.
    incoming.render(history, incomingOutput.getArrayOfWritePointers(), numSamples);
    incoming.workAhead(history);

    for (int ear = 0; ear < PartitionLayout::earCount; ++ear)
    {
        const auto* const target = incomingOutput.getReadPointer(ear);

        for (int i = 0; i < numSamples; ++i)
        {
            // At 48000 Hz the crossing takes 2400 samples: the first gets 1/2400 of the new sound,
            // the last exactly 1. The limit covers the samples of a piece that runs past the end.
            const auto progress = static_cast<float>(crossingPosition + i + 1) / static_cast<float>(crossingLength);
            output[ear][i] += std::min(progress, 1.0f) * (target[i] - output[ear][i]);
        }
    }

    crossingPosition += numSamples;

    if (crossingPosition >= crossingLength)
    {
        // By now the output is entirely that of `incoming`, so the swap is not heard. The old
        // engine is kept and reset when the next move starts.
        std::swap(sounding, incoming);
        move = Move::none;
    }
}

} // namespace ostrel
