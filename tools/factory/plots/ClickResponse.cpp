/*
 * Plays a single click through the room stage and derives acoustic figures from what reaches the
 * two ears. The constructor does all the playing: it waits for the room with silence, records the
 * click, and sums the power spectra of both ears. The other methods only read those results, the
 * levels from the spectrum and the rest from the samples. The near ear is the channel that the
 * click was put on.
 */
#include "tools/factory/plots/ClickResponse.h"

#include "dsp/room/SpatialWrapper.h"

#include <juce_dsp/juce_dsp.h>

#include <numeric>
#include <thread>

namespace ostrel::tools
{
namespace
{

constexpr double directSoundMs = 2.0, tailFromMs = 100.0;

// The first sample within 20 dB of the peak, which passes over faint sound ahead of the arrival.
// The samples must not be empty; if they are silent the onset is 0.
size_t findOnset(const ClickResponse::Samples& samples)
{
    const auto peak = std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
    return std::ranges::find_if(samples, [&](float sample) { return std::abs(sample) >= 0.1f * peak; })
           - samples.begin();
}

double getEnergy(const ClickResponse::Samples& samples, size_t begin, size_t end)
{
    // The double 0.0 makes the sum accumulate in double precision.
    return std::inner_product(samples.data() + begin, samples.data() + end, samples.data() + begin, 0.0);
}

} // namespace

ClickResponse::ClickResponse(std::shared_ptr<RoomSource> library, const RoomSelection& selection,
                             const ClickConditions& conditions)
    : sampleRate(conditions.sampleRate)
{
    SpatialWrapper stage;
    stage.setContentLibrary(std::move(library));
    stage.prepare(sampleRate);
    stage.setOrder(conditions.order);
    stage.setEngineOn(conditions.realTimeEngine);
    stage.select(selection);
    stage.setRoomGain(conditions.ambience);

    // The stage works in place, and each call replaces both ears, so the results are those of the
    // last one. The input must be 0 or 1, as it picks the channel and its opposite.
    const auto play = [&](size_t numSamples, float click)
    {
        std::array channels{Samples(numSamples), Samples(numSamples)};
        channels[conditions.input][0] = click;
        const std::array pointers{channels[0].data(), channels[1].data()};
        stage.process(pointers.data(), pointers.data(), 2, static_cast<int>(numSamples));
        nearEar = std::move(channels[conditions.input]);
        farEar = std::move(channels[1 - conditions.input]);
    };

    // The click has to wait until the switch is over, or it would be played before the selected
    // room is in place. Blocks of silence keep the stage running meanwhile.
    for (; stage.getStatus() == SpatialWrapper::Status::switching;
         std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        play(toSamples(100.0), 0.0f);
    if (stage.getStatus() == SpatialWrapper::Status::failed)
        throw std::runtime_error("The room stage could not load playback system "
                                 + std::to_string(selection.playbackSystemId));
    // The transform needs a power of two, so the tail's length is rounded up. This also makes
    // countr_zero() below give the transform's order.
    play(std::bit_ceil(static_cast<size_t>(stage.getTailLengthInSamples())), 1.0f);

    const juce::dsp::FFT transform(std::countr_zero(nearEar.size()));
    power.resize(nearEar.size() / 2);
    // Loops over copies, as the transform overwrites its buffer and needs it twice as long as the
    // signal.
    for (auto magnitudes : {nearEar, farEar})
    {
        magnitudes.resize(2 * magnitudes.size());
        transform.performFrequencyOnlyForwardTransform(magnitudes.data());
        for (size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += magnitudes[bin] * magnitudes[bin];
    }
}

double ClickResponse::getOnsetMs() const
{
    return toMilliseconds(static_cast<double>(findOnset(nearEar)));
}

double ClickResponse::getLeadMs() const
{
    // Starts at 1 ms because correlate() looks up to 1 ms back in the far ear. A positive lag
    // means that the far ear hears it later; 24 samples at 48 kHz are 0.5 ms.
    return toMilliseconds(correlate(toSamples(1.0), findOnset(nearEar) + toSamples(directSoundMs)).first);
}

double ClickResponse::getOnsetLeadMs() const
{
    const auto end = static_cast<long>(findOnset(nearEar) + toSamples(directSoundMs));
    // The far ear is cut off after the direct sound so that a stronger reflection can't raise the
    // threshold for its onset.
    return toMilliseconds(static_cast<double>(findOnset({farEar.begin(), farEar.begin() + end}))) - getOnsetMs();
}

double ClickResponse::getLevelDifferenceDb() const
{
    const auto end = findOnset(nearEar) + toSamples(directSoundMs);
    return 10.0 * std::log10(getEnergy(nearEar, 0, end) / getEnergy(farEar, 0, end));
}

// Pink noise has power in proportion to 1/f, so each bin is weighted by 1/bin. A click of 1 has
// power 1 in all bins, which leaves the weights alone as the input; a click that came back
// unchanged at one ear only would give 0 dB. The band must start at bin 1 or above and end below
// half the sample rate.
double ClickResponse::getLevelDb(double lowHz, double highHz) const
{
    const auto binHz = sampleRate / static_cast<double>(nearEar.size());
    auto output = 0.0, input = 0.0;
    for (auto bin = std::round(lowHz / binHz); bin <= std::round(highHz / binHz); ++bin)
    {
        output += power[static_cast<size_t>(bin)] / bin;
        input += 1.0 / bin;
    }
    return 10.0 * std::log10(output / input);
}

double ClickResponse::getBandLevelDb(double centreHz, double octaves) const
{
    // Half the width on either side: an octave around 1000 Hz runs from 707 to 1414 Hz.
    return getLevelDb(centreHz * std::exp2(-octaves / 2), centreHz * std::exp2(octaves / 2));
}

// Sums the energy from the end backwards, so each value is what is still to come at both ears. The
// curve therefore never rises, which getDecaySeconds() relies on.
std::vector<double> ClickResponse::getDecayDb(double octaveHz) const
{
    std::vector<double> decay(nearEar.size());
    for (auto samples : {nearEar, farEar})
    {
        for (int pass = 0; octaveHz > 0.0 && pass < 3; ++pass)
        {
            juce::IIRFilter filter;
            filter.setCoefficients(juce::IIRCoefficients::makeBandPass(sampleRate, octaveHz, 1.0));
            filter.processSamples(samples.data(), static_cast<int>(samples.size()));
        }
        auto remaining = 0.0;
        for (auto i = samples.size(); i-- > 0;)
            decay[i] += remaining += samples[i] * samples[i];
    }
    // The total is copied first because the loop overwrites the front too. The tiny addend stops
    // the curve at -200 dB where nothing is left.
    for (const auto total = decay.front(); auto& value : decay)
        value = 10.0 * std::log10(value / total + 1.0e-20);
    return decay;
}

double ClickResponse::getDecaySeconds(double octaveHz, double downToDb) const
{
    const auto decay = getDecayDb(octaveHz);
    // Finds the first sample at or below a level by binary search.
    const auto findBelow = [&](double level) { return std::ranges::lower_bound(decay, level, std::greater{}); };
    const auto first = findBelow(-5.0), last = findBelow(downToDb);

    // The slope of the regression line through points that lie evenly around their middle.
    auto moment = 0.0, spread = 0.0;
    for (auto point = first; point != last; ++point)
    {
        const auto fromMiddle = static_cast<double>(point - first) - static_cast<double>(last - first - 1) / 2.0;
        moment += fromMiddle * *point;
        spread += fromMiddle * fromMiddle;
    }
    // moment / spread is the slope in dB per sample. A fall of 0.001 dB per sample takes 60000
    // samples for 60 dB, or 1.25 s at 48 kHz. The range needs at least two points to have a slope.
    return -60.0 * spread / moment / sampleRate;
}

double ClickResponse::getTailCorrelation() const
{
    // Ends 1 ms early to leave the far ear room for the largest lag.
    return correlate(toSamples(tailFromMs), nearEar.size() - toSamples(1.0)).second;
}

size_t ClickResponse::toSamples(double milliseconds) const
{
    // Rounds down: 1 ms at 44.1 kHz is 44 samples.
    return static_cast<size_t>(milliseconds * sampleRate / 1000.0);
}

// The range must stay 1 ms clear of both ends of the response. The sign is dropped, so ears in
// opposite phase count as alike, and both energies are taken over the unshifted range, giving all
// lags the same divisor.
std::pair<int, double> ClickResponse::correlate(size_t begin, size_t end) const
{
    const auto reach = static_cast<int>(toSamples(1.0));
    std::pair best{0, 0.0};
    for (auto lag = -reach; lag <= reach; ++lag)
    {
        const auto sum =
            std::inner_product(nearEar.data() + begin, nearEar.data() + end, farEar.data() + begin + lag, 0.0);
        if (std::abs(sum) > best.second)
            best = {lag, std::abs(sum)};
    }
    return {best.first, best.second / std::sqrt(getEnergy(nearEar, begin, end) * getEnergy(farEar, begin, end))};
}

} // namespace ostrel::tools
