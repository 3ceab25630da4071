/*
 * The constructor measures the energy of each partition once; `setAmbience` uses these sums to
 * choose a decay that does not grow too loud, and `writePartition` then mixes, bends and
 * transforms the taps for an engine. `setAmbience` has to come before the first `writePartition`,
 * because the envelope starts as zeros and would yield silent filters.
 */
#include "dsp/room/ResponseShaper.h"

namespace ostrel
{

namespace
{

constexpr int inputCount = 2;
constexpr double maxSeconds = 2.0;

/** 20 dB. A longer decay raises the energy of a room by a few dB, unless the response dies far more slowly than its
    `T60` claims: then the rising envelope would turn its end into a blast. */
constexpr double maxEnergyGrowth = 100.0;

/** Keeps a rising envelope finite over the part of a response that has died away. */
constexpr double maxEnvelope = 1.0e10;

// Rounds up, so 513 samples need two partitions. An empty response still gets one, which keeps the
// layout from being empty.
int countPartitions(int numSamples)
{
    return std::max(1, (numSamples + ResponseShaper::partitionSize - 1) / ResponseShaper::partitionSize);
}

} // namespace

// At 48000 Hz two seconds are 96000 samples or 187.5 partitions, so the limit is 188 partitions,
// 96256 samples. The initialisers build on each other in the order of declaration: `length` reads
// `responses` and `sampleRate`, and `layout` reads `length`.
ResponseShaper::ResponseShaper(std::shared_ptr<const RoomResponses> roomResponses, const RoomParameters& roomParameters,
                               double roomSampleRate)
    : responses(std::move(roomResponses)), parameters(roomParameters), sampleRate(roomSampleRate),
      length(std::min(responses->diffuse[0].getNumSamples(),
                      countPartitions(static_cast<int>(maxSeconds * sampleRate)) * partitionSize)),
      layout{.transformSize = 2 * partitionSize,
             .hopStart = partitionSize,
             .hopSize = partitionSize,
             .inputCount = inputCount,
             .partitionCount = countPartitions(length)},
      fft(layout.transformSize), taps(layout.transformSize), spectrum(layout.getBinCount())
{
    for (int partition = 0; partition < layout.partitionCount; ++partition)
        energies.push_back({measureEnergy(responses->direct, partition), measureEnergy(responses->diffuse, partition)});
}

void ResponseShaper::setAmbience(float ambience) noexcept
{
    constexpr double retreat = 0.8;

    shape = AmbienceShape::of(parameters, ambience);
    // Must follow the assignment of `shape`, whose diffuse gain enters the estimate. Both sides of
    // the comparison then contain that gain, and only the growth due to the decay counts.
    const auto maxEnergy = maxEnergyGrowth * estimateEnergy(0.0);

    // Each step brings the rate nearer to zero, for example -10, -8, -6.4. At zero the estimate
    // equals the reference, so the loop ends; a silent response compares 0 with 0 and never enters
    // it.
    while (estimateEnergy(shape.decayRate) > maxEnergy)
        shape.decayRate *= retreat;

    // One table serves every partition, because an exponential splits into factors: sample 1030
    // gets the gain of partition 2, taken at 1024, times `envelope[6]`.
    for (int i = 0; i < partitionSize; ++i)
        envelope[i] = static_cast<float>(getEnvelope(shape.decayRate, i));
}

void ResponseShaper::writePartition(int partition, PartitionEngine& engine) noexcept
{
    using Vector = juce::FloatVectorOperations;

    const auto gain = shape.loudnessGain * getEnvelope(shape.decayRate, partition * partitionSize);

    for (int input = 0; input < inputCount; ++input)
    {
        for (int ear = 0; ear < PartitionLayout::earCount; ++ear)
        {
            const auto add = [&](const BinauralResponse& response, double level)
            {
                const auto part = getTaps(response, input, ear, partition);
                Vector::addWithMultiply(taps.data(), part.data(), static_cast<float>(level), part.size());
            };

            // Only the first half of `taps` is cleared and filled. The second half is the zero
            // padding that keeps the convolution from wrapping round.
            Vector::clear(taps.data(), partitionSize);
            add(responses->direct, gain);
            add(responses->diffuse, gain * shape.diffuseGain);
            Vector::multiply(taps.data(), envelope.data(), partitionSize);

            fft.forward(taps.data(), spectrum.data());
            engine.setFilter(partition, input, ear, spectrum.data());
        }
    }
}

std::span<const float> ResponseShaper::getTaps(const BinauralResponse& response, int input, int ear,
                                               int partition) const noexcept
{
    const auto start = partition * partitionSize;
    // The direct response may be shorter than the diffuse one. It then gives a short or empty
    // span, and the cleared taps beyond it stay zero.
    const auto end = std::min({start + partitionSize, length, response[input].getNumSamples()});

    if (start >= end)
        return {};

    return {response[input].getReadPointer(ear, start), static_cast<std::size_t>(end - start)};
}

double ResponseShaper::measureEnergy(const BinauralResponse& response, int partition) const noexcept
{
    double energy = 0.0;

    for (int input = 0; input < inputCount; ++input)
        for (int ear = 0; ear < PartitionLayout::earCount; ++ear)
            for (const double tap : getTaps(response, input, ear, partition))
                energy += tap * tap;

    return energy;
}

double ResponseShaper::estimateEnergy(double decayRate) const noexcept
{
    double energy = 0.0;
    int end = 0;

    for (const auto& [direct, diffuse] : energies)
    {
        end += partitionSize;
        // The envelope is taken at the end of the partition, where a rising one is highest, so
        // growth is estimated too high rather than too low.
        energy += (direct + juce::square(shape.diffuseGain) * diffuse) * juce::square(getEnvelope(decayRate, end));
    }

    return energy;
}

double ResponseShaper::getEnvelope(double decayRate, int sample) const noexcept
{
    // The limit also catches an exponential that has overflowed to infinity.
    return std::min(std::exp(-decayRate * sample / sampleRate), maxEnvelope);
}

} // namespace ostrel
