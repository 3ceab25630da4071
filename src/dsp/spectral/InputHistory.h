#pragma once

#include "dsp/spectral/PartitionLayout.h"
#include "dsp/spectral/RealFFT.h"
#include "dsp/spectral/SpectrumArray.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace ostrel
{

/** The input side of a partitioned convolution: the spectra of as many hops as there are partitions. Each input is
    transformed once, however many ears and PartitionEngines listen. Only the constructor allocates. */
class InputHistory
{
public:
    explicit InputHistory(const PartitionLayout& partitionLayout);

    /** Samples of the current hop that have arrived. */
    int getPosition() const noexcept { return position; }

    int getSamplesLeftInHop() const noexcept { return layout.hopSize - position; }
    bool isHopComplete() const noexcept { return position == layout.hopSize; }

    /** Takes at most the samples that are left in the hop, from every input. */
    void append(const float* const* inputs, int numSamples) noexcept;

    /** Brings the spectra of the current hop up to date; what has yet to arrive counts as silence. */
    void transform() noexcept;

    /** Begins the next hop, once the current one is complete and transformed. */
    void startNextHop() noexcept;

    /** Forgets the signal so far and begins a hop. Its engines must be reset with it. */
    void reset() noexcept;

    /** One channel for each input. Age 0 is the current hop. */
    SpectrumArray::ConstSlot getSpectra(int age) const noexcept;

private:
    PartitionLayout layout;
    RealFFT fft;
    juce::AudioBuffer<float> windows;
    std::vector<std::complex<float>> spectrum;
    SpectrumArray ring;
    int newestSlot = 0;
    int position = 0;
};

} // namespace ostrel
