/*
 * Turns measured impulse responses of the left ear into a weighted set of spectra around the head.
 * The constructor does all the work: it loads, cuts and fades each response, sums their weighted
 * power, and then runs four private steps that each change `directions` in place. Their order
 * matters: the bass is extended from the phase at its edge, which is meaningful only once the
 * common delay is gone, and the lower cap comes last because it copies finished spectra.
 * Afterwards getResponse only reads.
 */
#include "tools/factory/profile/HeadMeasurements.h"

#include <map>
#include <memory>
#include <mysofa.h>
#include <stdexcept>

namespace ostrel::tools
{
namespace
{

constexpr size_t transformSize = 2048;
constexpr size_t usedTaps = 256, fadedTaps = 96;

// Below the first the measuring loudspeaker gave out, above the second the anti-aliasing filter.
constexpr double lowestReliableHz = 320.0, highestReliableHz = 19000.0;

constexpr double ringSpacing = 10.0, lowestRing = -40.0; // degrees of elevation

/** The share of the sphere that lies in the ring around an elevation. */
double getRingArea(double elevation)
{
    // The clamp turns the ring at a pole into a cap: at 90 degrees it reaches from 85 to 90, which
    // is 0.0019 of the sphere, against 0.087 for the ring at 0 degrees.
    const auto heightAt = [](double degrees) { return std::sin(toRadians(std::clamp(degrees, -90.0, 90.0))); };
    return (heightAt(elevation + ringSpacing / 2) - heightAt(elevation - ringSpacing / 2)) / 2.0;
}

} // namespace

HeadMeasurements::HeadMeasurements()
{
    auto error = 0;
    const std::unique_ptr<MYSOFA_HRTF, decltype(&mysofa_free)> sofa(mysofa_load(AMBIREX_KEMAR_FILE, &error),
                                                                    mysofa_free);
    // The test of N protects the loop below, which reads `usedTaps` samples of each response
    // without looking again.
    if (sofa == nullptr || error != MYSOFA_OK || sofa->N < usedTaps)
        throw std::runtime_error("Could not read " AMBIREX_KEMAR_FILE);

    mysofa_tospherical(sofa.get());
    sampleRate = sofa->DataSamplingRate.values[0];
    const auto getAngle = [&](size_t index, size_t which) { return sofa->SourcePosition.values[3 * index + which]; };

    // The elevations are rounded to whole degrees, so that tiny differences between stored angles
    // do not split a ring. Each measurement then gets an equal part of its ring's area.
    std::map<long, int> ringSizes;
    for (size_t i = 0; i < sofa->M; ++i)
        ++ringSizes[std::lround(getAngle(i, 1))];

    PowerSpectrum diffuseField(transformSize, sampleRate);
    for (size_t i = 0; i < sofa->M; ++i)
    {
        const auto* leftEar = sofa->DataIR.values + i * sofa->R * sofa->N;
        Signal response(leftEar, leftEar + usedTaps);
        fadeOut(response, fadedTaps);

        const auto elevation = getAngle(i, 1);
        const auto weight = getRingArea(elevation) / ringSizes[std::lround(elevation)];
        directions.push_back({toDirection(getAngle(i, 0), elevation), weight, toSpectrum(response, transformSize)});
        // The measured rings end at -45 degrees and cover 0.854 of the sphere. Dividing by that
        // makes the weights of the average add up to 1, while those in `directions` stay shares of
        // the whole sphere.
        diffuseField.add(response, weight / (0.5 - 0.5 * std::sin(toRadians(lowestRing - ringSpacing / 2))));
    }

    equalise(diffuseField);
    removeTimeOfFlight();
    extendBass();
    closeLowerCap();
}

std::complex<double> HeadMeasurements::getResponse(const Direction& direction, double hz) const
{
    // Below half the rate the position is under 1024, so `bin + 1` is at most the last of the 1025
    // bins.
    if (hz >= sampleRate / 2)
        return 0.0;

    // At 44.1 kHz, for example, 1000 Hz falls on position 46.44 and takes 56% of bin 46 and 44% of
    // bin 47. Mixing complex values this way needs neighbouring bins of similar phase, hence a
    // response without a long delay.
    const auto position = hz * transformSize / sampleRate;
    const auto bin = static_cast<size_t>(position);
    const auto share = position - static_cast<double>(bin);
    return (direction.spectrum[bin] * (1.0 - share) + direction.spectrum[bin + 1] * share)
           * smoothStep(sampleRate / 2, highestReliableHz, hz);
}

void HeadMeasurements::equalise(const PowerSpectrum& diffuseField)
{
    // Minimum phase, so that the phase of the loudspeaker and of the ear canal goes together with their magnitude.
    const auto level = diffuseField.smooth(1.0 / 6.0, 60.0, highestReliableHz);
    const auto common = makeMinimumPhaseSpectrum(level, sampleRate, transformSize);
    // All directions are divided by the same spectrum, so the differences between them, which tell
    // the ear where a sound is, stay as measured.
    for (auto& direction : directions)
        std::ranges::transform(direction.spectrum, common, direction.spectrum.begin(), std::divides{});
}

void HeadMeasurements::removeTimeOfFlight()
{
    // The mean over all directions is what a microphone in the head's place hears: its peak marks the arrival.
    Spectrum mean(transformSize / 2 + 1);
    const auto toBin = [&](double hz) { return static_cast<size_t>(hz * transformSize / sampleRate); };
    for (const auto& direction : directions)
        for (auto bin = toBin(lowestReliableHz); bin < toBin(4 * lowestReliableHz); ++bin)
            mean[bin] += direction.weight * direction.spectrum[bin];

    const auto pulse = toSignal(mean);
    // The peak is sought by magnitude because the pulse may point downwards; its sign goes into
    // `advance` below, which turns it upright.
    const auto peak = std::ranges::max_element(pulse, {}, [](double sample) { return std::abs(sample); });
    const auto radiansPerBin = 2.0 * std::numbers::pi * static_cast<double>(peak - pulse.begin()) / transformSize;

    for (size_t bin = 0; bin < mean.size(); ++bin)
    {
        // A delay of n samples turns bin k by -2 pi k n / 2048, and this turns it back. One
        // advance serves all directions, so their differences in arrival time survive.
        const auto advance = std::copysign(1.0, *peak) * std::polar(1.0, radiansPerBin * static_cast<double>(bin));
        for (auto& direction : directions)
            direction.spectrum[bin] *= advance;
    }
}

void HeadMeasurements::extendBass()
{
    // A head is small against long waves: towards 0 Hz its level goes to 0 dB and only its delay remains.
    const auto edge = static_cast<size_t>(lowestReliableHz * transformSize / sampleRate);
    for (auto& direction : directions)
        for (size_t bin = 0; bin < edge; ++bin)
        {
            // The level in dB grows with the square of the share and the phase in proportion to
            // it, which is a constant delay. Half-way to an edge at +2 dB the level is +0.5 dB.
            // std::arg only knows angles within half a turn, so the delay left at the edge must be
            // short.
            const auto share = static_cast<double>(bin) / static_cast<double>(edge);
            const auto atEdge = direction.spectrum[edge];
            direction.spectrum[bin] = std::polar(std::pow(std::abs(atEdge), share * share), std::arg(atEdge) * share);
        }
}

void HeadMeasurements::closeLowerCap()
{
    // A copy, because push_back may move the elements of `directions`, and because the new
    // directions would themselves pass `isLowest`.
    const auto measured = directions;
    const auto isLowest = [](const Direction& direction)
    { return direction.towardsSource.z < std::sin(toRadians(lowestRing + ringSpacing / 2)); };
    const auto ringSize = static_cast<double>(std::ranges::count_if(measured, isLowest));

    // Adds rings at -50, -60, -70 and -80 degrees, each with the azimuths and spectra of the ring
    // at -40 but with the weight of its own, smaller area.
    for (auto elevation = lowestRing - ringSpacing; elevation > -90.0; elevation -= ringSpacing)
        for (const auto& direction : measured)
            if (isLowest(direction))
            {
                const auto azimuth = std::atan2(direction.towardsSource.y, direction.towardsSource.x) / toRadians(1.0);
                directions.push_back(
                    {toDirection(azimuth, elevation), getRingArea(elevation) / ringSize, direction.spectrum});
            }
}

} // namespace ostrel::tools
