#pragma once

#include "dsp/render/RoomResponses.h"
#include "dsp/room/RoomParameters.h"
#include "dsp/spectral/PartitionEngine.h"

namespace ostrel
{

/** Makes the filters of a room at one ambience, a partition at a time: mixes its direct and diffuse responses, bends
    their decay and sets their level. Only the constructor allocates. */
class ResponseShaper
{
public:
    static constexpr int partitionSize = 512;

    /** The room is as long as its diffuse part, but ends with the partition in which two seconds are reached. */
    ResponseShaper(std::shared_ptr<const RoomResponses> roomResponses, const RoomParameters& roomParameters,
                   double roomSampleRate);

    int getLength() const noexcept { return length; }

    /** The layout of the engines that `writePartition` fills. */
    const PartitionLayout& getLayout() const noexcept { return layout; }

    /** Applies to the partitions that are written from now on. */
    void setAmbience(float ambience) noexcept;

    void writePartition(int partition, PartitionEngine& engine) noexcept;

private:
    struct Energy
    {
        double direct = 0.0, diffuse = 0.0;
    };

    /** What a response has of one partition. */
    std::span<const float> getTaps(const BinauralResponse& response, int input, int ear, int partition) const noexcept;

    double measureEnergy(const BinauralResponse& response, int partition) const noexcept;
    double estimateEnergy(double decayRate) const noexcept;
    double getEnvelope(double decayRate, int sample) const noexcept;

    std::shared_ptr<const RoomResponses> responses;
    RoomParameters parameters;
    double sampleRate;
    int length;
    PartitionLayout layout;
    std::vector<Energy> energies;

    AmbienceShape shape;
    std::array<float, partitionSize> envelope{};

    RealFFT fft;
    std::vector<float> taps;
    std::vector<std::complex<float>> spectrum;
};

} // namespace ostrel
