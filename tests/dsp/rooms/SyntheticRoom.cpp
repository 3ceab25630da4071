/*
 * Builds repeatable random rooms and works out, slowly and in double precision, what the code
 * under test should play. Seeded noise becomes encoder and decoder filters, toBlock turns these
 * into the blocks that the renderers load, and computeResponse derives from the same filters the
 * response of each input at each ear. shapeResponse then mixes and shapes such responses for an
 * ambience, and convolveDirectly applies a response to a signal.
 */
#include "tests/dsp/rooms/SyntheticRoom.h"

#include "tests/support/ReferenceMaths.h"

namespace ostrel::test
{

namespace
{

using Signal = std::vector<double>;

int countShChannels(int order)
{
    // Order 3 has 16 channels and order 5 has 36.
    return (order + 1) * (order + 1);
}

tools::Taps makeDecayingNoise(juce::Random& random, int start, int length, double level, double decayLength)
{
    tools::Taps taps;

    // The decay runs from tap 0 of the whole response and not from start, so late taps carry on
    // where the early ones end. After decayLength taps the noise has dropped to a thousandth.
    for (int i = start; i < start + length; ++i)
        taps.push_back(static_cast<float>(level * (random.nextDouble() - 0.5) * std::pow(0.001, i / decayLength)));

    return taps;
}

/** Adds the convolution of `a` and `b` from `delay` on, as far as `sum` reaches. Raw pointers, since a sanitizer
    would instrument the containers' own accessors.
*/
AMBIREX_REFERENCE_MATHS void addConvolution(Signal& sum, std::span<const float> a, std::span<const float> b,
                                            std::size_t delay)
{
    auto* const out = sum.data();
    const auto* const x = a.data();
    const auto* const h = b.data();

    for (std::size_t i = 0; i < a.size() && delay + i < sum.size(); ++i)
    {
        // Skipping zeros makes an impulse or a silent input cheap.
        if (x[i] == 0.0f)
            continue;

        const double gain = x[i];
        auto* const into = out + delay + i;
        // The outer condition keeps the subtraction from wrapping below zero. With a sum of 10
        // samples, a delay of 4 and i = 3, three taps fit.
        for (std::size_t k = 0, end = std::min(b.size(), sum.size() - delay - i); k < end; ++k)
            into[k] += gain * h[k];
    }
}

std::span<const float> getChannel(const juce::AudioBuffer<float>& buffer, int channel)
{
    return {buffer.getReadPointer(channel), static_cast<std::size_t>(buffer.getNumSamples())};
}

void setChannel(juce::AudioBuffer<float>& buffer, int channel, const Signal& signal)
{
    // The buffer must have room for as many samples as the signal has.
    std::ranges::transform(signal, buffer.getWritePointer(channel), [](double x) { return static_cast<float>(x); });
}

} // namespace

tools::EncoderFilters makeEncoderFilters(const RoomShape& shape, int seed)
{
    juce::Random random(seed);
    // The early filters cover one hop, and the late ones follow it with latePartitionCount more
    // hops.
    const auto hop = shape.earlyPartitionCount * shape.frameSize;
    tools::EncoderFilters filters{.frameSize = shape.frameSize, .earlyPartitionCount = shape.earlyPartitionCount};
    filters.early.resize(2);

    for (auto& input : filters.early)
        for (int channel = 0; channel < countShChannels(shape.order); ++channel)
            input.push_back(makeDecayingNoise(random, 0, hop, 0.05, shape.decayLength));

    // Late filters exist once per ear and not per input or channel.
    for (int ear = 0; ear < 2; ++ear)
        filters.late.push_back(makeDecayingNoise(random, hop, hop * shape.latePartitionCount, 0.05, shape.decayLength));

    return filters;
}

tools::DecoderFilters makeDecoderFilters(int order, int seed, int frameSize)
{
    juce::Random random(seed);
    tools::DecoderFilters filters{.frameSize = frameSize};
    filters.ears.resize(2);

    for (auto& ear : filters.ears)
        for (int channel = 0; channel < countShChannels(order); ++channel)
            ear.push_back(makeDecayingNoise(random, 0, 128, 0.15, 400.0));

    return filters;
}

std::shared_ptr<const RenderBlock> toBlock(const juce::MemoryBlock& image)
{
    if (auto block = RenderBlock::fromBytes(image.getData(), image.getSize()))
        return block;

    // Throwing ends the test at the cause, so callers can dereference the result without a check.
    throw std::runtime_error("The block was refused");
}

std::shared_ptr<const RenderBlock> toBlock(const tools::EncoderFilters& filters)
{
    return toBlock(tools::writeEncoderBlock(filters));
}

std::shared_ptr<const RenderBlock> toBlock(const tools::DecoderFilters& filters)
{
    return toBlock(tools::writeDecoderBlock(filters));
}

BinauralResponse computeResponse(const tools::EncoderFilters& encoder, const tools::DecoderFilters& decoder, int order,
                                 int length)
{
    // An encoder of lower order than asked for limits the sum. The decoder must have at least this
    // many channels per ear.
    const auto channels = std::min<std::size_t>(countShChannels(order), encoder.early.front().size());
    // The renderer answers one frame late, which delays both parts alike. With 10 partitions of 64
    // samples the early part starts at 64 and the late one at 11 * 64 = 704.
    const auto lateStart = (encoder.earlyPartitionCount + 1) * encoder.frameSize;
    const float impulse[] = {1.0f};
    BinauralResponse response;

    for (std::size_t input = 0; input < 2; ++input)
    {
        response[input].setSize(2, length);

        for (std::size_t ear = 0; ear < 2; ++ear)
        {
            Signal sum(length);

            for (std::size_t channel = 0; channel < channels && input < encoder.early.size(); ++channel)
                addConvolution(sum, encoder.early[input][channel], decoder.ears[ear][channel], encoder.frameSize);

            if (ear < encoder.late.size())
                addConvolution(sum, impulse, encoder.late[ear], lateStart);

            setChannel(response[input], static_cast<int>(ear), sum);
        }
    }

    return response;
}

AMBIREX_REFERENCE_MATHS BinauralResponse shapeResponse(const RoomResponses& room, const RoomParameters& parameters,
                                                       double ambience, double sampleRate)
{
    const double t = parameters.T60;
    // Without a usable T60 the ambience counts as 1 and k stays 1, which also avoids dividing by
    // zero below.
    const auto a = t > 0.0001 ? ambience : 1.0;
    // The two branches meet at 0 dB for an ambience of 1. An ambience of 0 gives -10 dB and one of
    // 2 gives +4 dB, each on top of DIFgain_dB.
    const auto g = std::pow(10.0, (parameters.DIFgain_dB + (a >= 1.0 ? 4.0 * (a - 1.0) : 10.0 * a - 10.0)) / 20.0);
    // This is the factor by which the decay time changes. A target of 90 percent gives 0.45, 0.9
    // and 1.125 for ambiences of 0, 1 and 2.
    const auto f = parameters.T60target_perc * (a >= 1.0 ? 1.0 + 0.25 * (a - 1.0) : 0.5 + 0.5 * a) / 100.0;
    // This factor per sample turns a decay of 60 dB in t seconds into one in f * t seconds. It is
    // 1 for f = 1, below 1 for a shorter decay and above 1 for a longer one.
    const auto k = t > 0.0001 ? std::exp(-(std::log(1e6) / (2 * f * t) - std::log(1e6) / (2 * t)) / sampleRate) : 1.0;
    const auto& c = parameters.LoudnessModel_params;
    const auto level = std::pow(10.0, (c[0] * f * f + c[1] * f * g + c[2] * f + c[3] * g * g + c[4] * g + c[5]) / 20.0);

    // The diffuse part sets the length: a longer direct part is cut, and a shorter one continues
    // as zeros.
    auto response = room.diffuse;

    for (std::size_t input = 0; input < 2; ++input)
    {
        for (int ear = 0; ear < 2; ++ear)
        {
            for (int i = 0; i < response[input].getNumSamples(); ++i)
            {
                const auto direct = i < room.direct[input].getNumSamples() ? room.direct[input].getSample(ear, i) : 0;
                const auto mixed = direct + g * room.diffuse[input].getSample(ear, i);
                // The level and the change of decay apply to the direct part too, while g scales
                // the diffuse part alone.
                response[input].setSample(ear, i, static_cast<float>(level * mixed * std::pow(k, i)));
            }
        }
    }

    return response;
}

juce::AudioBuffer<float> convolveDirectly(const juce::AudioBuffer<float>& input, const BinauralResponse& response)
{
    // The output is as long as the input, so the tail beyond it is dropped. The input needs two
    // channels, which is why tests double a mono signal first.
    juce::AudioBuffer<float> output(2, input.getNumSamples());

    for (int ear = 0; ear < 2; ++ear)
    {
        Signal sum(input.getNumSamples());

        for (int feed = 0; feed < 2; ++feed)
            addConvolution(sum, getChannel(input, feed), getChannel(response[feed], ear), 0);

        setChannel(output, ear, sum);
    }

    return output;
}

SyntheticRoom::SyntheticRoom(int seed, const RoomShape& shape)
    : direct(makeEncoderFilters(shape, 3 * seed)), diffuse(makeEncoderFilters(shape, 3 * seed + 1)),
      decoder(makeDecoderFilters(5, 3 * seed + 2, shape.frameSize))
{}

RenderInputs SyntheticRoom::getInputs() const
{
    return {toBlock(direct), toBlock(diffuse), toBlock(decoder)};
}

RoomResponses SyntheticRoom::computeResponses(int order) const
{
    const auto described = diffuse.earlyPartitionCount * diffuse.frameSize + static_cast<int>(diffuse.late[0].size());
    // Rounds up to a multiple of 256 and adds a full 256 if the length already is one. That leaves
    // space for the frame of delay in computeResponse: 13440 taps and 64 samples of delay end at
    // 13504, within 13568.
    const auto length = described - described % 256 + 256;
    return {computeResponse(direct, decoder, order, length), computeResponse(diffuse, decoder, order, length)};
}

} // namespace ostrel::test
