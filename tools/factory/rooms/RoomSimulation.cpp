#include "tools/factory/rooms/RoomSimulation.h"

#include "tools/blocks/BlockWriter.h"
#include "tools/factory/maths/SphericalHarmonics.h"
#include "tools/factory/profile/Decoder.h"
#include "tools/factory/rooms/EarResponses.h"
#include "tools/factory/rooms/ImageSources.h"
#include "tools/factory/rooms/Reverberation.h"

namespace ostrel::tools
{
namespace
{

constexpr size_t frameSize = 64;
constexpr int measuringRate = 48000;

/** The processor's chain adds 6 dB around a space; half a dB less leaves the peaks some room. */
constexpr double levelDb = -6.5;

constexpr double directShareOfTail = 0.25;

/** The calibration evens out the bass, but leaves part of the treble's shape, which tells the direction. */
constexpr double bassHz = 300.0, trebleHz = 1200.0, trebleDepth = 0.7, largestBoostDb = 6.0;
constexpr size_t calibrationTaps = 2048;

/** The contents of one render file. */
struct Part
{
    Pair<std::vector<Signal>> early; ///< by loudspeaker, then by channel
    Pair<Signal> late;               ///< by ear; follows the early part
    int sampleRate;

    size_t getEarlyLength() const { return early[0][0].size(); }

    void filter(const Signal& taps)
    {
        const auto apply = [&](Signal& signal)
        {
            const auto numSamples = signal.size();
            signal = convolve(signal, taps);
            signal.resize(numSamples);
            fadeOut(signal, frameSize);
        };
        for (auto& field : early)
            std::ranges::for_each(field, apply);
        std::ranges::for_each(late, apply);
    }

    /** As the renderer plays it by default: at the low order, one frame late. */
    EarResponses listen() const
    {
        EarResponses response{sampleRate, {}};
        for (size_t input = 0; input < 2; ++input)
        {
            const auto decoded = Decoder::getDefault(sampleRate)
                                     .decode({early[input].begin(), early[input].begin() + getChannelCount(lowOrder)});
            for (size_t ear = 0; ear < 2; ++ear)
            {
                auto& signal = response.ears[input][ear];
                signal.resize(frameSize + getEarlyLength() + late[ear].size());
                addTo(signal, decoded[ear], 1.0, frameSize);
                addTo(signal, late[ear], 1.0, frameSize + getEarlyLength());
            }
        }
        return response;
    }

    juce::MemoryBlock toBlock() const
    {
        return writeEncoderBlock({.sampleRate = sampleRate,
                                  .frameSize = frameSize,
                                  .earlyPartitionCount = static_cast<int>(getEarlyLength() / frameSize),
                                  .early = {toFloats(early[0]), toFloats(early[1])},
                                  .late = toFloats(late)});
    }
};

struct Parts
{
    Part direct, diffuse;

    void filter(const Curve& curve)
    {
        const auto taps = makeMinimumPhaseFilter(curve, direct.sampleRate, calibrationTaps);
        direct.filter(taps);
        diffuse.filter(taps);
    }

    PowerSpectrum getPower() const { return direct.listen().plus(diffuse.listen()).getPowerForMusic(); }
};

/** Reflections are told apart for about sqrt(V) milliseconds; the early part covers twice that, and 43 ms at least. */
size_t chooseEarlyLength(const Room& room)
{
    const auto samples = 2.0 * std::sqrt(room.getVolume()) / 1000.0 * measuringRate;
    return samples <= 32 * frameSize ? 32 * frameSize : 64 * frameSize;
}

Parts render(const Room& room, const Loudspeakers& loudspeakers, int sampleRate, unsigned seed)
{
    const auto length = chooseEarlyLength(room);
    Reverberation reverberation(room, loudspeakers, sampleRate, seed);
    Parts parts{.direct = {{renderImageSources(room, loudspeakers, 0, sampleRate, length),
                            renderImageSources(room, loudspeakers, 1, sampleRate, length)},
                           reverberation.renderTail(length, directShareOfTail),
                           sampleRate},
                .diffuse = {{reverberation.renderScattered(length), reverberation.renderScattered(length)},
                            reverberation.renderTail(length, 1.0 - directShareOfTail),
                            sampleRate}};

    // Below its Schroeder frequency a room is a few modes, which would make single bass notes boom or vanish. Nobody
    // wants to mix on those, so there the room fades out and leaves the direct sound.
    const auto schroederHz = 2000.0 * std::sqrt(room.estimateReverberationTime() / room.getVolume());
    parts.filter(Voicing{.lowCutHz = 1.6 * schroederHz});

    for (size_t loudspeaker = 0; loudspeaker < 2; ++loudspeaker)
        addDirectSound(parts.direct.early[loudspeaker], loudspeakers, loudspeaker);
    return parts;
}

/** The filter ahead of both loudspeakers that gives them their voicing and the product's level in this room. */
Curve calibrate(Parts parts, const Voicing& voicing)
{
    const auto power = parts.getPower();
    const Curve tone = [voicing, mean = power.getPinkLevel(), bass = power.smooth(0.5, 35.0, 2 * trebleHz),
                        treble = power.smooth(1.0, bassHz, 14000.0)](double hz)
    {
        const auto error = std::lerp(bass(hz) - mean, trebleDepth * (treble(hz) - mean),
                                     smoothStep(std::log(bassHz), std::log(trebleHz), std::log(hz)));
        return voicing(hz) + std::min(-error, largestBoostDb);
    };

    parts.filter(tone);
    return [tone, gain = levelDb - parts.getPower().getPinkLevel()](double hz) { return tone(hz) + gain; };
}

} // namespace

SimulatedSystem simulate(const Room& room, const Loudspeakers& loudspeakers, unsigned seed)
{
    std::map<int, Parts> partsByRate;
    for (const auto rate : contentRates)
        partsByRate.emplace(rate, render(room, loudspeakers, rate, seed));

    SimulatedSystem system;
    const auto calibration = calibrate(partsByRate.at(measuringRate), loudspeakers.voicing);
    for (auto& [rate, parts] : partsByRate)
    {
        parts.filter(calibration);
        system.blocksByRate[rate] = {parts.direct.toBlock(), parts.diffuse.toBlock()};
    }

    const auto direct = partsByRate.at(measuringRate).direct.listen();
    const auto diffuse = partsByRate.at(measuringRate).diffuse.listen();
    system.t60 = std::round(100.0 * direct.plus(diffuse).measureReverberationTime()) / 100.0;
    system.loudnessModel = fitLoudnessModel(direct, diffuse, system.t60);
    return system;
}

} // namespace ostrel::tools
