/*
 * Convolves two feeds with the filters of a loaded encoder and decoder, in two layers of
 * partitions. `loadBlocks` builds a Layers object for the sizes of the encoder and fills in its
 * filters. `process` gathers input into a frame while playing the previous result, and at each
 * full frame runs the early layer, then the late one. Both layers share `inputFrame` and
 * `outputFrame`, so that order is fixed.
 */
#include "dsp/render/SpatialAudioRender.h"

#include "dsp/spectral/PartitionEngine.h"

namespace ostrel
{

namespace
{

constexpr int inputCount = 2;
constexpr int earCount = PartitionLayout::earCount;

// The hop is the last frame of the transform. For a frame of 448 it starts at 576 of 1024, which
// leaves a frame and `decoderRoom` before it.
PartitionLayout getEarlyLayout(const RenderBlock::Dimensions& sizes)
{
    return {.transformSize = sizes.getEarlyTransformSize(),
            .hopStart = sizes.getEarlyTransformSize() - sizes.frameSize,
            .hopSize = sizes.frameSize,
            .inputCount = inputCount,
            .partitionCount = sizes.earlyPartitionCount};
}

// One hop is as long as all early partitions together. A block without late partitions still gets
// a layout with one, for which `loadLateFilters` sets no filter.
PartitionLayout getLateLayout(const RenderBlock::Dimensions& sizes)
{
    return {.transformSize = sizes.getLateTransformSize(),
            .hopStart = sizes.getLateTransformSize() / 2,
            .hopSize = sizes.getEarlyLength(),
            .inputCount = 1,
            .partitionCount = std::max(1, sizes.latePartitionCount)};
}

/** Sums encoder times decoder over the leading SH channels, which gives the filter from one feed to one ear. */
void decode(RenderBlock::Spectra encoder, RenderBlock::Spectra decoder, std::size_t shChannelCount,
            std::span<std::complex<float>> filter)
{
    // Whatever either side lacks counts as zero. With 16 channels of 513 bins, 8208 values are
    // used even if the encoder holds 36 channels. The total need not be a multiple of the bin
    // count, hence the second limit in the inner loop.
    const auto valueCount = std::min({encoder.size(), decoder.size(), shChannelCount * filter.size()});
    std::ranges::fill(filter, 0.0f);

    for (std::size_t start = 0; start < valueCount; start += filter.size())
        for (std::size_t bin = 0; bin < std::min(filter.size(), valueCount - start); ++bin)
            filter[bin] += encoder[start + bin] * decoder[start + bin];
}

} // namespace

/** Everything whose size follows from the loaded blocks. */
struct SpatialAudioRender::Layers
{
    explicit Layers(const RenderBlock::Dimensions& dimensions)
        : sizes(dimensions), earlyHistory(getEarlyLayout(sizes)), lateHistory(getLateLayout(sizes)),
          early(getEarlyLayout(sizes)), late(getLateLayout(sizes)), inputFrame(inputCount, sizes.frameSize),
          outputFrame(earCount, sizes.frameSize), lateOutput(earCount, sizes.getEarlyLength())
    {
        // A new AudioBuffer has undefined contents, and the first frame is played before anything
        // has been rendered into it.
        clearFrames();
        lateOutput.clear();
    }

    void loadEarlyFilters(const RenderBlock& encoder, const RenderBlock& decoder, int channelCount)
    {
        std::vector<std::complex<float>> filter(sizes.getEarlyBinCount());

        for (int input = 0; input < inputCount; ++input)
        {
            for (int partition = 0; partition < sizes.earlyPartitionCount; ++partition)
            {
                for (int ear = 0; ear < earCount; ++ear)
                {
                    decode(encoder.getEarlyPartition(input, partition), decoder.getDecoderEar(ear), channelCount,
                           filter);
                    early.setFilter(partition, input, ear, filter.data());
                }
            }
        }
    }

    void loadLateFilters(const RenderBlock& encoder)
    {
        std::vector<std::complex<float>> filter;

        for (int partition = 0; partition < sizes.latePartitionCount; ++partition)
        {
            for (int ear = 0; ear < earCount; ++ear)
            {
                const auto stored = encoder.getLatePartition(ear, partition);
                filter.assign(stored.begin(), stored.end());
                // Pads a short or absent partition with zeros, so that `setFilter` is handed a
                // full spectrum.
                filter.resize(sizes.getLateBinCount());
                late.setFilter(partition, 0, ear, filter.data());
            }
        }
    }

    // Leaves the histories, `lateOutput` and `framePosition` alone, which is why the tails go on
    // after a `reset`.
    void clearFrames() noexcept
    {
        inputFrame.clear();
        outputFrame.clear();
    }

    // Has to run before `addLateLayer`, which overwrites the first feed in `inputFrame` and adds
    // to `outputFrame`.
    void renderEarlyLayer() noexcept
    {
        earlyHistory.append(inputFrame.getArrayOfReadPointers(), sizes.frameSize);
        earlyHistory.transform();
        early.render(earlyHistory, outputFrame.getArrayOfWritePointers(), sizes.frameSize);
        early.workAhead(earlyHistory);
        earlyHistory.startNextHop();
    }

    /** A late hop is heard during the next one, which is just where the early partitions end. */
    void addLateLayer() noexcept
    {
        // Has to precede the render below, which replaces `lateOutput` while this frame may still
        // need its last part.
        for (int ear = 0; ear < earCount; ++ear)
            outputFrame.addFrom(ear, 0, lateOutput, ear, lateHistory.getPosition(), sizes.frameSize);

        // The sum overwrites the left feed. The early layer is done with it, and `process` refills
        // the frame.
        inputFrame.addFrom(0, 0, inputFrame, 1, 0, sizes.frameSize);
        lateHistory.append(inputFrame.getArrayOfReadPointers(), sizes.frameSize);

        // With 4 early partitions, every fourth frame completes a late hop and is the only one to
        // transform and render it.
        if (!lateHistory.isHopComplete())
        {
            late.workAhead(lateHistory);
            return;
        }

        lateHistory.transform();
        late.render(lateHistory, lateOutput.getArrayOfWritePointers(), lateOutput.getNumSamples());
        late.workAhead(lateHistory);
        lateHistory.startNextHop();
    }

    // Must stay the first member, because the constructor initialises the others from it.
    RenderBlock::Dimensions sizes;
    InputHistory earlyHistory, lateHistory;
    PartitionEngine early, late;
    juce::AudioBuffer<float> inputFrame, outputFrame, lateOutput;
    // Where `process` writes into `inputFrame` and reads from `outputFrame`; below the frame size
    // between calls.
    int framePosition = 0;
};

// Gives 36 channels for order 5 and 16 for any other value.
SpatialAudioRender::SpatialAudioRender(int order) : shChannelCount(juce::square((order == 5 ? 5 : 3) + 1)) {}

// Defined here because deleting Layers needs its complete type.
SpatialAudioRender::~SpatialAudioRender() = default;

bool SpatialAudioRender::loadBlocks(const RenderBlock& encoder, const RenderBlock& decoder)
{
    // Comes before the checks, so a refused pair leaves nothing loaded and `process` passes its
    // input through.
    clear();

    if (encoder.getRole() != RenderBlock::Role::encoder || decoder.getRole() != RenderBlock::Role::decoder
        || encoder.getDimensions().frameSize != decoder.getDimensions().frameSize
        || !encoder.fitsRenderer(shChannelCount) || !decoder.fitsRenderer(shChannelCount))
        return false;

    // Sized by the encoder alone; the equal frame sizes checked above give the decoder the same
    // early bins.
    layers = std::make_unique<Layers>(encoder.getDimensions());
    layers->loadEarlyFilters(encoder, decoder, shChannelCount);
    layers->loadLateFilters(encoder);
    return true;
}

void SpatialAudioRender::clear()
{
    layers.reset();
}

void SpatialAudioRender::reset() noexcept
{
    if (layers != nullptr)
        layers->clearFrames();
}

void SpatialAudioRender::process(const float* const* input, float* const* output, int numChannels,
                                 int numSamples) noexcept
{
    jassert(numChannels == 1 || numChannels == 2);

    if (layers == nullptr)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            if (output[channel] != input[channel])
                std::copy_n(input[channel], numSamples, output[channel]);

        return;
    }

    auto& position = layers->framePosition;

    for (int done = 0; done < numSamples;)
    {
        // Stops at the end of the frame. With a frame of 448 and calls of 256 samples, the second
        // call handles 192, renders, then handles 64.
        const auto count = std::min(numSamples - done, layers->sizes.frameSize - position);

        // Both feeds are read before any ear is written, since input and output may be the same
        // memory.
        for (int feed = 0; feed < inputCount; ++feed)
            layers->inputFrame.copyFrom(feed, position, input[std::min(feed, numChannels - 1)] + done, count);

        for (int ear = 0; ear < numChannels; ++ear)
            std::copy_n(layers->outputFrame.getReadPointer(ear, position), count, output[ear] + done);

        done += count;
        position += count;

        if (position == layers->sizes.frameSize)
        {
            layers->renderEarlyLayer();
            layers->addLateLayer();
            position = 0;
        }
    }
}

int SpatialAudioRender::getTailLengthInSamples() const noexcept
{
    if (layers == nullptr)
        return 0;

    // The frame of latency, the partitions and the overhang of the decoding filters: 448 + 19712 +
    // 128 = 20288 samples, for example.
    return layers->sizes.frameSize + layers->sizes.getResponseLength() + RenderBlock::Dimensions::decoderRoom;
}

} // namespace ostrel
