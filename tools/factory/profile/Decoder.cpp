/*
 * Designs filters that turn a sound field in spherical harmonics into the signals at two ears, and
 * applies them. For each frequency, the channels are fitted by weighted least squares to measured
 * head responses; the spectra then become short filters for the left ear, and the right ear's are
 * mirrored from them. Frequencies are worked through upwards because each fit takes its free
 * phases from the one before. Finished decoders are kept per sample rate and shared.
 */
#include "tools/factory/profile/Decoder.h"

#include "tools/blocks/BlockWriter.h"
#include "tools/factory/maths/LeastSquares.h"
#include "tools/factory/maths/SphericalHarmonics.h"
#include "tools/factory/profile/HeadMeasurements.h"

#include <map>
#include <mutex>

namespace ostrel::tools
{
namespace
{

constexpr size_t designSize = 512;
constexpr size_t numChannels = getChannelCount(highOrder);

/** Room for the near ear's lead and for what the fit spreads ahead of it. */
constexpr double delayInSeconds = 0.0011;
// The fades must fit within the filter, and the one at the start should be over before the delayed
// sound arrives: 0.0011 s is about 53 taps at 48 kHz.
constexpr size_t fadeInTaps = 8, fadeOutTaps = 32;

/** Above this the ear no longer compares phases, and only the magnitude is fitted. */
constexpr double phaseLimitHz = 1500.0;

constexpr std::array loudspeakerAzimuths{30.0, -30.0};
constexpr double loudspeakerWeight = 10.0; // the whole sphere weighs 1
constexpr double ridge = 1.0e-4;
constexpr int passesPerBin = 2;

/** One direction at one order: a line of the fit. */
struct Equation
{
    // Points into the measurements, which must outlive the equations.
    const HeadMeasurements::Direction* direction;
    std::vector<double> harmonics;
    double weight;
    bool keepsPhase;
};

// Each direction is entered twice, once with the channels above the low order set to zero. One set
// of filters thus has to suit fields of either order.
std::vector<Equation> makeEquations(const HeadMeasurements& head)
{
    std::vector<Equation> equations;
    for (const auto order : {lowOrder, highOrder})
        for (const auto& direction : head.getDirections())
        {
            auto harmonics = getSphericalHarmonics(direction.towardsSource);
            std::fill(harmonics.begin() + static_cast<long>(getChannelCount(order)), harmonics.end(), 0.0);

            // Between unit vectors this close, the length of the difference is practically the
            // angle in radians.
            const auto liesAt = [&](double azimuth)
            { return length(direction.towardsSource - toDirection(azimuth, 0.0)) < toRadians(1.0); };
            const auto isLoudspeaker = std::ranges::any_of(loudspeakerAzimuths, liesAt);
            // The loudspeakers' directions count far more than the rest and keep their phase at
            // all frequencies.
            equations.push_back(
                {&direction, harmonics, isLoudspeaker ? loudspeakerWeight : direction.weight, isLoudspeaker});
        }
    return equations;
}

// Depends on the directions and weights but not on the frequency, so one solver serves all bins.
Matrix makeSolver(const std::vector<Equation>& equations)
{
    Matrix rows;
    std::vector<double> weights;
    for (const auto& equation : equations)
    {
        rows.push_back(equation.harmonics);
        weights.push_back(equation.weight);
    }
    return makeLeastSquaresSolver(rows, weights, ridge);
}

/** The channels' values at one frequency. Where the phase is free, it is taken from the guess. */
Spectrum fit(const HeadMeasurements& head, const std::vector<Equation>& equations, const Matrix& solver, double hz,
             const Spectrum& guess)
{
    Spectrum result(numChannels);
    for (size_t i = 0; i < equations.size(); ++i)
    {
        auto target = head.getResponse(*equations[i].direction, hz);
        if (hz > phaseLimitHz && !equations[i].keepsPhase && target != 0.0)
        {
            std::complex<double> guessed;
            for (size_t channel = 0; channel < numChannels; ++channel)
                guessed += equations[i].harmonics[channel] * guess[channel];
            // Takes the angle from the guess and the magnitude from the measurement, so the fit
            // need not spend effort on a phase that the ear ignores.
            target = guessed * std::sqrt(std::norm(target) / std::norm(guessed));
        }
        for (size_t channel = 0; channel < numChannels; ++channel)
            result[channel] += solver[i][channel] * target;
    }
    return result;
}

// The spectrum's signal is cut to numTaps and faded at both ends so that the cuts leave no steps.
// Reversing it lets fadeOut() serve as the fade-in.
Signal toFilter(Spectrum spectrum)
{
    auto filter = toSignal(std::move(spectrum));
    filter.resize(Decoder::numTaps);
    fadeOut(filter, fadeOutTaps);
    std::ranges::reverse(filter);
    fadeOut(filter, fadeInTaps);
    std::ranges::reverse(filter);
    return filter;
}

} // namespace

const Decoder& Decoder::getDefault(int sampleRate)
{
    static std::mutex mutex;
    static std::map<int, Decoder> decoders;
    // Held during the design as well, so threads that ask for the same rate wait for one result
    // instead of each working it out.
    const std::scoped_lock lock(mutex);

    // Checked first because the argument of emplace() would run the costly design even for a known
    // rate.
    if (!decoders.contains(sampleRate))
        decoders.emplace(sampleRate, design(sampleRate, 1.0));
    // A std::map leaves its elements in place when others are added, so the reference stays valid.
    return decoders.at(sampleRate);
}

// The scale shifts where the measurements are read: at 1.1, the filter's 1000 Hz takes the
// response at 1100 Hz.
Decoder Decoder::design(int sampleRate, double scale)
{
    static const HeadMeasurements head;
    const auto equations = makeEquations(head);
    const auto solver = makeSolver(equations);

    std::vector<Spectrum> spectra(numChannels);
    Spectrum values(numChannels);
    for (size_t bin = 0; bin <= designSize / 2; ++bin)
    {
        const auto hz = static_cast<double>(bin) * sampleRate / designSize;
        // The first pass takes its phases from the bin below and the second from its own result.
        // At 48 kHz and scale 1 the bins are 93.75 Hz apart, so bin 16 at 1500 Hz still keeps the
        // measured phase and gives bin 17 its guess.
        for (int pass = 0; pass < passesPerBin; ++pass)
            values = fit(head, equations, solver, hz * scale, values);

        // A delay turns the phase in proportion to the frequency. Without it, whatever comes ahead
        // of time zero would wrap around to the end of the filter.
        const auto delay = std::polar(1.0, -2.0 * std::numbers::pi * hz * delayInSeconds);
        for (size_t channel = 0; channel < numChannels; ++channel)
            spectra[channel].push_back(values[channel] * delay);
    }

    Decoder decoder{sampleRate, {}};
    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const auto& left = decoder.filters[0].emplace_back(toFilter(spectra[channel]));
        // The head is taken as symmetrical: swapping left and right flips the sign of the lateral
        // channels and leaves the others alone.
        addTo(decoder.filters[1].emplace_back(numTaps), left, isLateralChannel(channel) ? -1.0 : 1.0);
    }
    return decoder;
}

// Convolves directly, adding each channel once per tap, scaled and shifted by that tap. The field
// needs at least one channel, all as long as the first, and no more channels than there are
// filters; fewer are fine.
Pair<Signal> Decoder::decode(const std::vector<Signal>& field) const
{
    Pair<Signal> ears;
    for (size_t ear = 0; ear < ears.size(); ++ear)
    {
        // The full length of a convolution: 1000 samples through 256 taps would give 1255.
        ears[ear].resize(field.front().size() + numTaps - 1);
        for (size_t channel = 0; channel < field.size(); ++channel)
            for (size_t tap = 0; tap < numTaps; ++tap)
                addTo(ears[ear], field[channel], filters[ear][channel][tap], tap);
    }
    return ears;
}

juce::MemoryBlock Decoder::toBlock() const
{
    return writeDecoderBlock({.sampleRate = sampleRate, .ears = {toFloats(filters[0]), toFloats(filters[1])}});
}

} // namespace ostrel::tools
