/*
 * Derives levels, decay times and a loudness correction from impulse responses at the ears. The
 * loudness fit measures the level at eight settings of the ambience, each time mixing direct and
 * diffuse sound, applying the extra decay and taking the power for music. The decay time comes
 * from a straight line through the backward-integrated energy, once for all sound and once for the
 * middle octaves.
 */
#include "tools/factory/rooms/EarResponses.h"

#include "dsp/room/RoomParameters.h"
#include "tools/factory/maths/LeastSquares.h"
#include "tools/factory/maths/Vector3.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace ostrel::tools
{
namespace
{

double measureLevel(const EarResponses& direct, const EarResponses& diffuse, const AmbienceShape& shape)
{
    auto response = direct.plus(diffuse, shape.diffuseGain);
    // The rate is one of amplitude: after 1 / decayRate seconds the gain is 1/e, or -8.7 dB. It
    // acts on the sum, so on the direct sound as well.
    const auto step = std::exp(-shape.decayRate / response.sampleRate);
    for (auto& input : response.ears)
        for (auto& ear : input)
            for (auto gain = 1.0; auto& sample : ear)
                sample *= gain *= step;
    return response.getPowerForMusic().getPinkLevel();
}

double measureDecay(const EarResponses& response, const Signal& filter)
{
    Signal remaining(response.ears[0][0].size());
    for (const auto& input : response.ears)
        for (const auto& ear : input)
        {
            // The convolution is longer than the response; what rings on past its end is left out.
            const auto filtered = convolve(ear, filter);
            for (size_t i = 0; i < remaining.size(); ++i)
                remaining[i] += filtered[i] * filtered[i];
        }
    // Summing from the back leaves in each place the energy still to come: 1, 2, 3 becomes 6, 5,
    // 3. The first element is then the total, to which the levels below refer.
    std::partial_sum(remaining.rbegin(), remaining.rend(), remaining.rbegin());

    Matrix times;
    Signal levels;
    for (size_t i = 0; i < remaining.size(); ++i)
        if (const auto level = powerToDecibels(remaining[i] / remaining.front()); level < -5.0 && level > -35.0)
        {
            times.push_back({static_cast<double>(i) / response.sampleRate, 1.0});
            levels.push_back(level);
        }
    // The first unknown is the slope in dB per second: -120 gives a T60 of 0.5 s.
    return -60.0 / solveLeastSquares(times, levels, 1.0e-12).front();
}

} // namespace

EarResponses EarResponses::plus(const EarResponses& other, double gain) const
{
    auto sum = *this;
    for (size_t input = 0; input < 2; ++input)
        for (size_t ear = 0; ear < 2; ++ear)
            addTo(sum.ears[input][ear], other.ears[input][ear], gain);
    return sum;
}

PowerSpectrum EarResponses::getPowerForMusic() const
{
    PowerSpectrum power(std::bit_ceil(ears[0][0].size()), sampleRate);
    for (size_t ear = 0; ear < 2; ++ear)
    {
        // Per ear, half of the power of both inputs together and half of the sum of each alone,
        // then the mean of two ears: hence 0.25. Four equal paths of power 1 give 3, between 2 for
        // unrelated signals and 4 for equal ones.
        auto both = ears[0][ear];
        addTo(both, ears[1][ear]);
        for (const auto& signal : {ears[0][ear], ears[1][ear], both})
            power.add(signal, 0.25);
    }
    return power;
}

double EarResponses::measureReverberationTime() const
{
    // 707 Hz is the geometric mean of 500 and 1000 Hz. The filter is flat for 0.8 octaves to
    // either side, about 406 to 1231 Hz, and reaches -60 dB at two octaves.
    const auto middle = [](double hz) { return -60.0 * smoothStep(0.8, 2.0, std::abs(std::log2(hz / 707.0))); };
    return 0.5 * (measureDecay(*this, {1.0}) + measureDecay(*this, makeMinimumPhaseFilter(middle, sampleRate, 1024)));
}

std::array<double, 6> fitLoudnessModel(const EarResponses& direct, const EarResponses& diffuse, double t60)
{
    const RoomParameters parameters{.T60 = static_cast<float>(t60)};
    const auto reference = measureLevel(direct, diffuse, {});
    Matrix terms;
    Signal corrections;
    for (const auto ambience : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.33f, 1.67f, 2.0f})
    {
        const auto shape = AmbienceShape::of(parameters, ambience);
        const auto f = shape.decayFraction, g = shape.diffuseGain;
        // The order of these terms fixes the meaning of the returned factors, from f * f for the
        // first to the constant for the last. Eight settings determine the six of them.
        terms.push_back({f * f, f * g, f, g * g, g, 1.0});
        corrections.push_back(reference - measureLevel(direct, diffuse, shape));
    }

    // Both variables follow the one control, so the terms are nearly dependent; the ridge keeps the factors small.
    std::array<double, 6> factors{};
    std::ranges::copy(solveLeastSquares(terms, corrections, 1.0e-5), factors.begin());
    return factors;
}

} // namespace ostrel::tools
